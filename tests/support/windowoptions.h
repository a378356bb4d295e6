#pragma once
// Start-up options of a main window under test: English texts, the test's dialogs, and the configuration and
// documents inside the test's own folder (config/melvane/config.xml and Melvane/).
#include <QString>

#include "app/mainwindow.h"
#include "app/userdialogs.h"

namespace testsupport {

inline TStartupOptions windowOptions(const QString& folder, TUserDialogs& dialogs)
{
    TStartupOptions options;
    options.configFile = folder + "/config/melvane/config.xml";
    options.documentsFolder = folder + "/Melvane";
    options.dialogs = &dialogs;
    options.language = TLanguage::ENGLISH;
    return options;
}

}  // namespace testsupport
