#include "paths.h"

#include <QDir>
#include <QStandardPaths>

namespace paths {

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
