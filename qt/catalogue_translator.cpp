/*
 * Matches the source string against the form's texts in the default language and returns the same
 * key's text in the current language, or a null string.
 */
#include "catalogue_translator.h"

#include "texts.h"
#include "utf8_text.h"

#include <cstring>

QString TCatalogueTranslator::translate(const char* Context, const char* SourceText, const char*, int) const {
    if (!Context || !SourceText || std::strcmp(Context, "TForm1") != 0) return {};
    const std::string_view source(SourceText);
    for (const TText key : kFormTexts)
        if (Text(key, TLanguage{}) == source) return FromUtf8(Text(key));
    return {};
}
