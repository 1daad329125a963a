#include "pos/core/texto.h"

#include <estacao/texto.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace pos {

using ::estacao::Utf16;

namespace {

// Modulo 11 over the base digits, weights 2, 3, ... from the right (a CNPJ
// goes back to 2 after 9).
int Digito(const std::string& base, bool cnpj) {
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
        soma += (*it - '0') * peso;
        if (++peso > 9 && cnpj) peso = 2;
    }
    const int d = 11 - soma % 11;
    return d > 9 ? 0 : d;
}

}  // namespace

bool ValidaCPFCNPJ(const std::string& texto) {
    const std::string d = platform::util::OnlyNumbers(texto);
    if (d.size() != 11 && d.size() != 14) return false;
    // "111.111.111-11" passes the arithmetic and is no one's document.
    if (d.find_first_not_of(d[0]) == std::string::npos) return false;
    const bool cnpj = d.size() == 14;
    std::string base = d.substr(0, d.size() - 2);
    const int d1 = Digito(base, cnpj);
    base += static_cast<char>('0' + d1);
    const int d2 = Digito(base, cnpj);
    return d[d.size() - 2] - '0' == d1 && d[d.size() - 1] - '0' == d2;
}

std::string CopiaEntre(const std::string& texto, const std::string& inicio, const std::string& fim) {
    const std::size_t p1 = texto.find(inicio), p2 = texto.find(fim);
    if (p1 == std::string::npos || p2 == std::string::npos || p2 <= p1 + inicio.size()) return "";
    return texto.substr(p1 + inicio.size(), p2 - p1 - inicio.size());
}

std::string CentralizaTexto(const std::string& texto, const std::string& largura, const std::string& preenchimento) {
    const long n = (static_cast<long>(platform::sys::StrToIntDef(largura, 0)) -
                    static_cast<long>(platform::util::Length(texto))) / 2;
    std::string lado;
    for (long i = 0; i < n; ++i) lado += preenchimento;
    return lado + texto + lado;
}

std::string TextoNumeroInvalido(const std::string& campo, const std::string& digitado) {
    const std::string t = platform::util::Trim(digitado);
    if (t.empty()) return "Informe o campo " + campo + ".";
    return campo + ": '" + t + "' não é um número inteiro válido.";
}

std::string FormataDataECF(const std::string& dataHora) {
    const std::string t = platform::util::Trim(dataHora);
    if (t.size() != 12) return platform::sys::DateToStr(platform::sys::Date());
    return t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 2);
}

std::string FormataHoraECF(const std::string& dataHora) {
    const std::string t = platform::util::Trim(dataHora);
    if (t.size() != 12) return platform::sys::TimeToStr(platform::sys::Now());
    return t.substr(6, 2) + ":" + t.substr(8, 2) + ":" + t.substr(10, 2);
}

bool LeParametrosConf(const std::string& texto, bool& c1, bool& c2, bool& c3) {
    if (texto.size() != 3) return false;
    for (char c : texto)
        if (c != 'S' && c != 'N') return false;
    c1 = texto[0] == 'S';
    c2 = texto[1] == 'S';
    c3 = texto[2] == 'S';
    return true;
}

TDLLBemaMFD::TDLLBemaMFD() : lib_(std::make_unique<platform::lib::TOrviLibrary>("BemaMFD.dll")) { lib_->TryLoad(); }

bool TDLLBemaMFD::DLLLoaded() const { return lib_->Loaded(); }

void TDLLBemaMFD::EscolheBiblioteca() {
    if (MP2100 != mp2100Loaded_) {
        lib_ = std::make_unique<platform::lib::TOrviLibrary>(MP2100 ? "BemaMFD2.dll" : "BemaMFD.dll");
        lib_->TryLoad();
        mp2100Loaded_ = MP2100;
    }
}

int TDLLBemaMFD::BemaGeraRegistrosTipoE(const std::string& a1, const std::string& a2, const std::string& a3,
                                        const std::string& a4, const std::string& a5, const std::string& a6,
                                        const std::string& a7, const std::string& a8, const std::string& a9,
                                        const std::string& a10, const std::string& a11, const std::string& a12,
                                        const std::string& a13, const std::string& a14, const std::string& a15,
                                        const std::string& a16, const std::string& a17, const std::string& a18,
                                        const std::string& a19, const std::string& a20, const std::string& a21) {
    EscolheBiblioteca();
    if (!lib_->Loaded()) return -1;
    using P = const char16_t*;
    using F = int(P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P);
    F* f = lib_->Bind<F>("BemaGeraRegistrosTipoE");
    if (!f) return -1;
    std::u16string w[21];
    const std::string* a[21] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10, &a11,
                                &a12, &a13, &a14, &a15, &a16, &a17, &a18, &a19, &a20, &a21};
    for (int i = 0; i < 21; ++i) w[i] = Utf16(*a[i]);
    return f(w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str(), w[4].c_str(), w[5].c_str(), w[6].c_str(),
             w[7].c_str(), w[8].c_str(), w[9].c_str(), w[10].c_str(), w[11].c_str(), w[12].c_str(), w[13].c_str(),
             w[14].c_str(), w[15].c_str(), w[16].c_str(), w[17].c_str(), w[18].c_str(), w[19].c_str(), w[20].c_str());
}

int TDLLBemaMFD::BemaGeraTxtPorCOO(const std::string& mfd, const std::string& txt, int usuario, int cooInicial,
                                   int cooFinal) {
    EscolheBiblioteca();
    if (!lib_->Loaded()) return -1;
    using P = const char16_t*;
    auto* f = lib_->Bind<int(P, P, int, int, int)>("BemaGeraTxtPorCOO");
    if (!f) return -1;
    const std::u16string m = Utf16(mfd), t = Utf16(txt);
    return f(m.c_str(), t.c_str(), usuario, cooInicial, cooFinal);
}

}  // namespace pos
