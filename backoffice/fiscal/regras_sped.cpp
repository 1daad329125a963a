#include "backoffice/fiscal/regras_sped.h"

#include <platform/util/text.h>

namespace backoffice::fiscal {

std::string ProcessaChave(std::string_view chave) {
    std::string s;
    for (char c : chave)
        if (c >= '0' && c <= '9') s += c;
    return s;
}

int PosicaoTipoItem(std::string_view tipo) {
    const std::string t = platform::util::Trim(tipo);
    if (t.size() == 2 && t[0] >= '0' && t[0] <= '1' && t[1] >= '0' && t[1] <= '9') {
        const int n = (t[0] - '0') * 10 + (t[1] - '0');
        if (n <= 10) return n;
    }
    return t == "99" ? 11 : 4;
}

}  // namespace backoffice::fiscal
