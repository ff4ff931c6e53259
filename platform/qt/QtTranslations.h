#pragma once
// Qt's own texts (a text box's context menu, standard dialog buttons) in
// Japanese, like the rest of the program, whatever the system's language.
class QObject;
class QTranslator;

// Loads and installs Qt's Japanese translations; the translator belongs to
// `owner` (deleting it uninstalls it). Null when they are not installed.
QTranslator* InstallQtTranslations(QObject* owner);
