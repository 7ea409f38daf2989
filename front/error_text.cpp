/*
 * Rethrows the exception to find out its type, which an exception_ptr does not reveal by itself.
 */
#include "error_text.h"

#include "texts.h"

std::string ErrorText(std::exception_ptr Error) {
    try {
        std::rethrow_exception(std::move(Error));
    } catch (const std::exception& e) {
        std::string text = e.what();
        if (!text.empty() && text.back() != '.') text += '.';
        return text;
    } catch (...) {
        return std::string(Text(TText::ErrorUnknown));
    }
}
