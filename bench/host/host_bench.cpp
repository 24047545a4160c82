// Unpacking figures (first start and a start with the same hash) for an app of many small files,
// and the round trip of a packaged hello-world program from process start to its exit code.
#include "host/asset_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

using kelvane::host::extractAssetZip;

// An app of `files` modules of about 4 KB each, written with libzip.
void writeAppArchive(const QString& bundle, int files)
{
    // mkpath creates bundle/app, and ZIP_TRUNCATE replaces any archive already there.
    QDir().mkpath(bundle + "/app");
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(bundle + "/app/app.zip").constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::vector<QByteArray> contents;
    // zip_source_buffer with freep 0 keeps pointers into these buffers and reads them only at
    // zip_close. Reserving room for every file plus main.py keeps the vector from reallocating
    // while libzip holds those pointers.
    contents.reserve(static_cast<std::size_t>(files) + 1);
    contents.push_back("print('hello')\n");
    zip_file_add(archive, "main.py", zip_source_buffer(archive, contents.back().constData(), contents.back().size(), 0), 0);
    for (int i = 0; i < files; ++i) {
        // "value = i\n" repeated 400 times: for i = 7 that is 10 bytes × 400 = 4000 bytes, and for
        // i = 999 it is 12 × 400 = 4800.
        contents.push_back(QByteArray("value = ").append(QByteArray::number(i)).append('\n').repeated(400));
        // i % 10 spreads the modules over ten directories: i = 23 goes to pkg3/module23.py.
        const std::string name = "pkg" + std::to_string(i % 10) + "/module" + std::to_string(i) + ".py";
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, contents.back().constData(), contents.back().size(), 0), 0);
    }
    // libzip reads the buffers in `contents` here, so they must outlive this call.
    zip_close(archive);
}

void BM_UnpackOnFirstStart(benchmark::State& state)
{
    // The scratch directory and everything under it are removed when the benchmark function
    // returns.
    QTemporaryDir scratch;
    writeAppArchive(scratch.path() + "/bundle", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The support directory is removed untimed, so every timed call unpacks into an empty
        // place, as on a first start.
        state.PauseTiming();
        QDir(scratch.path() + "/support").removeRecursively();
        state.ResumeTiming();
        auto result = extractAssetZip({scratch.path() + "/bundle", scratch.path() + "/support"});
        if (!result.ok())
            state.SkipWithError("unpacking failed");
    }
    // Each iteration counts the modules plus main.py: Arg(1000) records 1001 items per iteration.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(BM_UnpackOnFirstStart)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_StartWithTheSameHash(benchmark::State& state)
{
    QTemporaryDir scratch;
    writeAppArchive(scratch.path() + "/bundle", 1000);
    // The hash file is written next to the archive, and one untimed extraction follows, so the
    // timed calls all see a support directory already unpacked from an archive with this hash.
    QFile hash(scratch.path() + "/bundle/app/app.zip.hash");
    hash.open(QIODevice::WriteOnly);
    hash.write("build-1");
    hash.close();
    const kelvane::host::AssetArchiveLocation location{scratch.path() + "/bundle", scratch.path() + "/support"};
    (void)extractAssetZip(location);
    for (auto _ : state)
        benchmark::DoNotOptimize(extractAssetZip(location).ok());
}
BENCHMARK(BM_StartWithTheSameHash)->Unit(benchmark::kMicrosecond);

#ifdef KELVANE_HOST_PROBE
// Whole process: start, unpack (same hash after the first run), embedded interpreter, bootstrap with
// certifi, the program, the exit code over the socket, process end.
void BM_PackagedHelloWorldRoundTrip(benchmark::State& state)
{
    QTemporaryDir scratch;
    // With zero modules the archive holds main.py alone.
    writeAppArchive(scratch.path() + "/bundle", 0);
    QFile hash(scratch.path() + "/bundle/app/app.zip.hash");
    hash.open(QIODevice::WriteOnly);
    hash.write("build-1");
    hash.close();
    // The probe's home, data and cache directories point into the scratch directory, and
    // KELVANE_PROBE_ASSETS gives it the bundle.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", scratch.path() + "/home");
    environment.insert("XDG_DATA_HOME", scratch.path() + "/data");
    environment.insert("XDG_CACHE_HOME", scratch.path() + "/cache");
    environment.insert("KELVANE_PROBE_ASSETS", scratch.path() + "/bundle");
    for (auto _ : state) {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        // KELVANE_HOST_PROBE must expand to a string literal, because QStringLiteral requires one.
        probe.start(QStringLiteral(KELVANE_HOST_PROBE), {});
        // A run that takes longer than 60 s, or that exits with a non-zero code, marks the
        // benchmark as failed.
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
            state.SkipWithError("the probe failed");
    }
}
// The work happens in a child process that this process's CPU time does not count, hence real
// time; the iteration count is fixed at 20.
BENCHMARK(BM_PackagedHelloWorldRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
#endif

} // namespace

int main(int argc, char** argv)
{
    // The application object exists before any benchmark runs. It parses argv before
    // benchmark::Initialize reads its own flags.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
