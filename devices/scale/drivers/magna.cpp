/*
 * Requests a weight with "P" and cuts the number out of a line of text by its TAB, blank and "k"
 * marks.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

void TOrviBALMagna::SolicitarPeso() {
    LogTx("P");
    Device().Limpar();
    Device().EnviaString("P");
}

// "...TAB <blank>weight kg CR": the weight between the blank and the "k".
double TOrviBALMagna::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::string text = Copy(r, static_cast<long>(LastPos(std::string(1, TAB), r)),
                            static_cast<long>(LastPos(std::string(1, CR), r)) - 1);
    long b = static_cast<long>(Pos(" ", text));
    long k = static_cast<long>(Pos("k", text));
    // In TAB, " 1.234 kg" the blank is character 2 and the k character 9, so seven characters, "
    // 1.234 ", remain. Without a k the text runs to its end.
    text = Copy(text, b, k ? k - b : static_cast<long>(text.size()) - b + 1);
    if (Trim(text).empty()) return 0;
    try {
        if (text.size() <= 10) return StandardConversion(text, 1000);
        return DecimalConversion(Copy(text, 1, 6)) / 1000;
    } catch (const EConvertError&) {
        // The text still starts with the blank, so it is trimmed before its first letter is
        // tested.
        std::string t = Trim(text);
        return !t.empty() && t[0] == 'N' ? -2 : 0;
    }
}

}  // namespace devices::scale
