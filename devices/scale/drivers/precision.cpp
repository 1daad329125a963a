/*
 * Decodes two self-sending scales that share the search for a frame but keep the weight and status
 * in different places. In both, the number is converted first and the status looked at afterwards,
 * so an unreadable number gives 0 whatever the status says.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

// From the first STX up to the CR after it; positions inside the frame are
// reckoned from the STX's place in the whole answer.
std::string Frame(const std::string& r, long& a) {
    a = static_cast<long>(Pos(std::string(1, STX), r));
    // The search starts after the STX, so a CR left from an earlier frame is skipped. With STX at
    // 3 and CR at 12 the frame is the nine characters 3 to 11, without the CR.
    long b = static_cast<long>(Pos(std::string(1, CR), r, static_cast<std::size_t>(a) + 1));
    // With no CR, the frame runs to the end of the answer.
    if (b == 0) b = static_cast<long>(r.size()) + 1;
    return Copy(r, a, b - a);
}

}  // namespace

double TOrviBALPrecision::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    long a = 0;
    std::string frame = Frame(r, a);
    char first = At(frame, 1);
    std::string text = Trim(Copy(frame, a + 2, 6));
    if (std::string("HILMT").find(first) != std::string::npos && first) text = "-" + text;
    if (text.empty()) return 0;
    try {
        double peso = StandardConversion(text, 1000);
        switch (first) {
            case 'G': case 'F': return 0;
            case 'A': case '@': return -1;
            case 'H': case 'T': case 'M': case 'L': case 'I': return -2;
            default: return peso;
        }
    } catch (const EConvertError&) {
        return 0;
    }
}

double TOrviBALLenkeLK2500::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    long a = 0;
    std::string frame = Frame(r, a);
    std::string text = Trim(Copy(frame, a <= 1 ? 1 : a, 8));
    if (Pos("MN", frame)) text = "-" + text;
    if (text.empty()) return 0;
    try {
        double peso = StandardConversion(text, 1000);
        // The two-letter flag outranks the number: MP gives -1 and MN gives -2.
        std::string flag = Copy(frame, 9, 2);
        if (flag == "MP") return -1;
        if (flag == "MN") return -2;
        return peso;
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace devices::scale
