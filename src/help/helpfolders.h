#pragma once
#include <QString>

class TMessageBundle;

// Where the help pages, scripts and example documents are: "help/<folder>" in the resource folder.
[[nodiscard]] QString helpFolder(const QString& folder);
[[nodiscard]] QString helpFile(const QString& folder, const QString& name);
// The folder a demonstration writes its working document to: $XDG_STATE_HOME/melvane (else ~/.local/state/melvane).
// The program's own folder is read-only once installed.
[[nodiscard]] QString helpStateFolder();
// The bundle's text for `key`, else `fallback`: the help windows have captions no bundle names yet.
[[nodiscard]] QString helpText(const TMessageBundle& bundle, const char* key, const char* fallback);
