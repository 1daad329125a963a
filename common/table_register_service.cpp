/*
 * Carries a register's delete to a service and turns its answers into Resultado values. A delete
 * first passes the check of right "E" and then reaches the derived class, while static helpers
 * read form texts by column and build the saved and refused results.
 */
#include <common/table_register_service.h>

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace common {

Resultado RegistroServico::PodeExcluir(int codigo, const std::vector<int>&) {
    if (!Pode("E")) return Recusado();
    return Gravado(codigo);
}

Resultado RegistroServico::Excluir(int codigo, const std::vector<int>& pais) {
    auto r = PodeExcluir(codigo, pais);
    if (!r.ok) return r;
    return ExcluiNoServico(codigo, pais);
}

// A column absent from `v` reads as empty text, so Inteiro then gives its `padrao` and Numero
// gives 0.
std::string RegistroServico::Texto(const Valores& v, const std::string& coluna) {
    auto it = v.find(coluna);
    return it == v.end() ? std::string() : it->second;
}

int RegistroServico::Inteiro(const Valores& v, const std::string& coluna, int padrao) {
    return platform::sys::StrToIntDef(platform::util::Trim(Texto(v, coluna)), padrao);
}

double RegistroServico::Numero(const Valores& v, const std::string& coluna) {
    return platform::sys::StrToFloatDef(platform::util::Trim(Texto(v, coluna)), 0);
}

Resultado RegistroServico::Gravado(int codigo) {
    Resultado r;
    r.ok = true;
    r.codigo = codigo;
    return r;
}

Resultado RegistroServico::Falha(const std::string& mensagem, const std::string& campo) {
    // Only the exact kSemPermissao text becomes Recusado(), and `campo` is then dropped.
    if (mensagem == kSemPermissao) return Recusado();
    Resultado r;
    r.mensagem = mensagem;
    r.campo = campo;
    return r;
}

}  // namespace common
