// Qt asks a translator for every text of the form (the .ui's captions, accessible names and
// title, in the language razg was written in); this one answers from the catalogue in the
// language of the run, so that the form's texts have their translations where the rest
// have theirs.
#pragma once

#include <QTranslator>

class TCatalogueTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* Context, const char* SourceText, const char* Disambiguation,
                                    int N) const override;
};
