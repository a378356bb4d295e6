/*
 * Builds help file paths from the resource folder and the per-user state folder, and picks a
 * bundle text or its fallback.
 */
#include "helpfolders.h"

#include <QDir>

#include "ui/messagebundleunit/messagebundle.h"
#include "ui/resourcefactory.h"

QString helpFolder(const QString& folder)
{
    return QDir(TResourceFactory::resourceFolder()).filePath("help/" + folder);
}

QString helpFile(const QString& folder, const QString& name)
{
    return QDir(helpFolder(folder)).filePath(name);
}

QString helpStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored like an unset one, as the XDG spec requires.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(".local/state");
    return QDir(base).filePath("melvane");
}

QString helpText(const TMessageBundle& bundle, const char* key, const char* fallback)
{
    const QString text = bundle.text(key);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}
