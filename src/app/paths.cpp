/*
 * Turns the folders findUserFolders() finds into Qt strings for the settings file, the settings
 * warning and the documents folder; each call looks the folders up again.
 */
#include "paths.h"

#include <QDir>
#include <QFile>

#include "formats/userfolders.h"

namespace paths {

namespace {

QString fromPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

QString configFile()
{
    const TUserFolders folders = findUserFolders();
    return folders.config.empty() ? QString() : fromPath(folders.config / "config.xml");
}

QString settingsWarning() { return QString::fromStdString(findUserFolders().warning); }

QString documentsFolder()
{
    const TUserFolders folders = findUserFolders();
    // With no known documents folder, it falls back to Melvane under the home folder.
    return folders.documents.empty() ? QDir::homePath() + "/Melvane" : fromPath(folders.documents);
}

QString madeFolder(const QString& folder)
{
    // The mkpath result is ignored, so callers get the path even when it could not be made.
    QDir().mkpath(folder);
    return folder;
}

}  // namespace paths
