/*
 * Replaces the installed Qt translator with one for the requested language, removing the former
 * before loading, so two never overlap.
 */
#include "app/languages/qt_translation.h"

#include "common/language_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

bool UseQtTranslation(int language)
{
    // One translator for the whole program, replaced on every switch.
    static QTranslator* translator = nullptr;
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    const char* file = language == LANGUAGE_GERMAN  ? "qtbase_de"
                       : language == LANGUAGE_CZECH ? "qtbase_cs"
                                                    : nullptr;
    // English and unknown values end here, with the former translation already gone.
    if (file == nullptr) {
        return false;
    }
    // Owned locally until loading succeeds; a failure frees it and leaves translator null.
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(QString::fromLatin1(file),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    translator = loaded.release();
    QCoreApplication::installTranslator(translator);
    return true;
}
