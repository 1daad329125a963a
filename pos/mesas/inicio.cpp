#include "pos/mesas/inicio.h"
#include "pos/mesas/mesas.h"

#include <platform/util/text.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace pos::mesas {

namespace util = platform::util;

bool IncluiFormaPagamentoPix(const std::string& arquivo) {
    std::string conteudo;
    {
        std::ifstream in(arquivo, std::ios::binary);
        if (!in) return false;
        conteudo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Section names compare without case, as the INI reader does: never a second one.
    std::istringstream linhas(conteudo);
    bool antes[5] = {};
    for (std::string l; std::getline(linhas, l);) {
        const std::string t = util::UpperCase(util::Trim(l));
        if (t == "[FORMA_PAGAMENTO05]") return false;
        for (int i = 0; i < 5; ++i)
            if (t == "[FORMA_PAGAMENTO0" + std::to_string(i) + "]") antes[i] = true;
    }
    // The printer reads its forms in a row from 00: after a gap the section
    // would never be read (and its next save would drop it again).
    for (bool b : antes)
        if (!b) return false;
    const std::string fim = conteudo.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string novo;
    if (!conteudo.empty() && conteudo.back() != '\n') novo += fim;
    for (const char* l : {"[Forma_Pagamento05]", "Indice=05", "Descricao=PIX", "TotalDia=0"}) novo += l + fim;
    std::ofstream out(arquivo, std::ios::binary | std::ios::app);
    out << novo;
    out.flush();
    if (!out) throw ErroMesas("Não foi possível gravar " + arquivo);
    return true;
}

}  // namespace pos::mesas
