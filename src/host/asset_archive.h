#pragma once
// Unpacking the packaged Python app: the archive "app/app.zip" among the assets is unpacked to
// <support directory>/trosk/app, and the build hash "app/app.zip.hash" recorded there in ".hash"
// decides whether a later start unpacks again.

#include "host/result.h"

#include <QString>

namespace kelvane::host {

struct AssetArchiveLocation {
    QString assetsDirectory;  // holds app/app.zip and, optionally, app/app.zip.hash
    QString supportDirectory; // the application support directory
};

// Whether extractAssetZip would find the archive already unpacked (and do no work). O(1) file reads.
[[nodiscard]] bool isAssetZipUnpacked(const AssetArchiveLocation& location);

// Yields the target directory once the archive is unpacked there. Skips the work when the recorded
// hash equals the asset hash and one of them is not empty; otherwise replaces the whole directory.
// A failure leaves no target directory behind. Entries whose path would land outside the target
// directory (absolute paths, "..") fail the whole unpacking, and so does an archive whose SHA-256
// differs from a hash of that form (what the packer writes). Blocking: O(archive size) of disk I/O.
[[nodiscard]] Result<QString> extractAssetZip(const AssetArchiveLocation& location);

} // namespace kelvane::host
