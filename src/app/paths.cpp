#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace paths {

QString resourceFolder()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    if (programDir.exists("resources"))
        return programDir.filePath("resources");
    return QDir::cleanPath(programDir.filePath("../share/melvane"));
}

QString configFile()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath("melvane/config.xml");
}

QString documentsFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath("Melvane");
}

QString madeFolder(const QString& folder)
{
    QDir().mkpath(folder);
    return folder;
}

}  // namespace paths
