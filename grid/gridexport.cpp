/*
 * Exports a grid slice as CSV or XLSX. The file is written to a temporary file in the target's
 * folder and renamed over the target only when the writer finishes. A cancel leaves the target
 * untouched and returns false. Failures to open, write, flush or rename are passed to failWriting
 * along with the target path.
 */
#include "grid/gridexport.h"

#include "grid/csvwriter.h"
#include "grid/gridslice.h"
#include "grid/writefailure.h"
#include "grid/xlsxsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace brevio {

bool exportGrid(const GridSlice &slice, ExportFormat format, const QString &path, const ExportProgress &progress)
{
    // Written beside the target and renamed over it, so a failure or a cancel never leaves half a file
    // where the operator expects the export.
    QTemporaryFile temporary(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".brevio-export-XXXXXX")));
    if (!temporary.open()) {
        // errno is read at once, before further calls can change it.
        const int error = errno;
        failWriting(path, writeFailureReason(error, temporary.errorString()));
    }
    // QTemporaryFile creates its file for the owner only, and the rename would carry that onto the
    // export; this gives the usual read access to others.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
    bool finished = false;
    try {
        if (format == ExportFormat::Csv) {
            finished = writeCsv(slice, temporary, progress);
            if (finished && !temporary.flush()) {
                const int error = errno;
                throw std::runtime_error(writeFailureReason(error, temporary.errorString()).toStdString());
            }
        } else {
            // The XLSX writer works from a path, so the handle is closed first while the object
            // keeps the file's name.
            temporary.close();
            finished = writeXlsx(slice, temporary.fileName(), progress);
        }
    } catch (const std::exception &e) {
        failWriting(path, QString::fromUtf8(e.what()));
    }
    // On a cancel the temporary file is deleted when the object is destroyed.
    if (!finished)
        return false;
    temporary.close();
    std::error_code error;
    // The rename replaces any file already at the target.
    std::filesystem::rename(temporary.fileName().toStdString(), QFileInfo(path).absoluteFilePath().toStdString(), error);
    if (error)
        failWriting(path, writeFailureReason(error.value(), QString::fromStdString(error.message())));
    // The file has moved, so the destructor must not try to remove it under its temporary name.
    temporary.setAutoRemove(false);
    return true;
}

} // namespace brevio
