/*
 * Shared helpers for the host tests. writeZip builds archives through libzip, and writeFile and
 * readFile move whole files. waitUntil spins the Qt event loop until a condition holds, and
 * ScratchDirectory wraps a QTemporaryDir. Writers create the parent directories first. Archive
 * failures throw, while file-writing failures are recorded as gtest failures.
 */
#include "host_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>

namespace kelvane::host::test {

void writeZip(const QString& path, const std::vector<ArchiveEntry>& entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create test archive");
    for (const auto& entry : entries) {
        // The final 0 tells libzip not to free the buffer. The bytes are read at zip_close, and
        // entries stays alive until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.constData(),
                                                 static_cast<zip_uint64_t>(entry.content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add test archive entry " + entry.name);
        // Compression is set per added index. Stored entries keep their bytes as is, which tests
        // rely on to corrupt them.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write test archive");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open records the failure and returns without writing anything.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which tests compare directly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitUntil(const std::function<bool()>& done, int guardMs)
{
    QDeadlineTimer deadline(guardMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // done is checked once more after the loop, so the result reflects the state at return even
    // when the deadline expired.
    return done();
}

ScratchDirectory::ScratchDirectory()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a scratch directory");
}

QString ScratchDirectory::path(const QString& relative) const
{
    // An empty relative path gives the scratch root itself.
    return relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(relative);
}

} // namespace kelvane::host::test
