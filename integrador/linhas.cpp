#include "integrador/linhas.h"

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace integrador {

namespace sys = platform::sys;

std::string LimpaLinha(std::string_view bruta) {
    std::string s(bruta);
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (!sys::IsValidUtf8(s)) s = sys::Cp1252ToUtf8(s);
    s = sys::Cp1252ToUtf8(sys::Utf8ToCp1252(s));
    s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
    return s;
}

int ContaSeparadores(std::string_view linha) {
    return static_cast<int>(std::count(linha.begin(), linha.end(), '|'));
}

std::vector<std::string> Campos(std::string_view linha) {
    std::vector<std::string> c;
    std::size_t ini = 0;
    for (;;) {
        const auto p = linha.find('|', ini);
        if (p == std::string_view::npos) {
            c.emplace_back(linha.substr(ini));
            return c;
        }
        c.emplace_back(linha.substr(ini, p - ini));
        ini = p + 1;
    }
}

std::string Corta(std::string_view texto, std::size_t n) {
    std::size_t i = 0, chars = 0;
    while (i < texto.size() && chars < n) {
        const auto c = static_cast<unsigned char>(texto[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    return std::string(texto.substr(0, std::min(i, texto.size())));
}

std::string FormataCep(std::string_view cep) {
    const std::string_view a = cep.substr(0, std::min<std::size_t>(5, cep.size()));
    const std::string_view b = cep.size() > 5 ? cep.substr(5, 3) : std::string_view{};
    return std::string(a) + "-" + std::string(b);
}

std::string LimpaTelefone(std::string_view tel) {
    std::string s(tel);
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::string_view(".-,/:").find(s[i]) != std::string_view::npos) s.erase(i, 1);
    return s;
}

std::string MascaraDocumento(std::string_view texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    const auto mascara = [](std::string digitos, std::size_t n, const char* m) {
        if (digitos.size() > n) digitos.resize(n);
        digitos = std::string(n - digitos.size(), '0') + digitos;
        std::string out;
        std::size_t i = 0;
        for (const char* p = m; *p; ++p) out += *p == '9' ? digitos[i++] : *p;
        return out;
    };
    if (d.size() < 12) return d.size() <= 9 ? std::string() : mascara(d, 11, "999.999.999-99");
    return mascara(d, 14, "99.999.999/9999-99");
}

int Inteiro(std::string_view texto) { return sys::StrToInt(texto); }

int Codigo(std::string_view texto) {
    // The registers number their rows from 1: a zero or negative code would
    // be a row no window of the system can open.
    const int c = Inteiro(texto);
    if (c < 1) throw std::invalid_argument("Código " + std::string(texto) + " não serve de chave do cadastro");
    return c;
}

double Decimal(std::string_view texto) { return sys::StrToFloat(texto); }

namespace {

std::string Msg(const char* arquivo, const char* tipo, std::string_view linha) {
    return std::string("Arquivo ") + arquivo + " " + tipo + "LinhaInválida: " + std::string(linha);
}

// The file's checks before the fields: blank, operation, separator count.
template <class T>
bool Confere(const std::string& linha, Lido<T>& r, const char* arquivo, bool operacao, bool exato, int separadores,
             const char* nci, std::string_view mostrada) {
    if (linha.empty()) return false;
    if (operacao && linha[0] != 'I' && linha[0] != 'A' && linha[0] != 'E') {
        r.aviso = Msg(arquivo, "I/A/E  ", mostrada);
        return false;
    }
    const int n = ContaSeparadores(linha);
    if (exato ? n != separadores : n < separadores) {
        r.aviso = Msg(arquivo, nci, mostrada);
        return false;
    }
    return true;
}

std::string Vazio(const std::string& s, const char* def) { return s.empty() ? def : s; }

}  // namespace

Lido<RegistroForma> PegaValoresFormas(std::string_view bruta) {
    Lido<RegistroForma> r;
    const std::string l = LimpaLinha(bruta);
    if (!Confere(l, r, "FORMAS.TXT", false, false, 7, "NCI  ", l)) return r;
    try {
        const auto c = Campos(l);
        RegistroForma f;
        f.codigo = Codigo(c[0]);
        f.descricao = Corta(c[1], 40);
        f.entrada = c[2];
        f.porc_entrada = Decimal(c[3]);
        f.parcelas = Inteiro(c[4]);
        f.dias_pri = Inteiro(c[5]);
        f.dias_entre = Inteiro(c[6]);
        r.registro = f;
    } catch (const std::exception& e) {
        r.aviso = Msg("FORMAS.TXT", "ERRO  ", l) + "  M: " + e.what();
    }
    return r;
}

Lido<RegistroCliente> PegaValoresCli(std::string_view bruta) {
    Lido<RegistroCliente> r;
    const std::string l = LimpaLinha(bruta);
    if (!Confere(l, r, "CLIENTES.TXT", true, false, 21, "NCI  ", l)) return r;
    try {
        const auto c = Campos(l);
        RegistroCliente k;
        k.Controle = c[0][0];
        k.Cod = Codigo(c[2]);
        k.nome = Corta(c[6], 60);
        k.endereco = Corta(c[7], 60);
        k.cpf = MascaraDocumento(Corta(c[8], 20));
        k.ie = Corta(c[9], 20);
        k.bairro = Corta(c[10], 25);
        k.cep = Corta(FormataCep(c[11]), 9);
        k.municipio = Corta(c[12], 50);
        k.uf = Corta(c[13], 2);
        k.telefone = Corta(LimpaTelefone(c[14]), 20);
        k.saldo_devedor = Decimal(Vazio(c[16], "0"));
        k.dias_atrazo = Inteiro(Vazio(c[17], "0"));
        k.limite = Decimal(Vazio(c[18], "0"));
        k.bloq = c[19] == "5" || c[19] == "6" ? "S" : "N";
        k.carencia = Inteiro(Vazio(c[20], "30"));
        r.registro = k;
    } catch (const std::exception& e) {
        r.aviso = Msg("CLIENTES.TXT", "ERRO  ", l) + "  M: " + e.what();
    }
    return r;
}

Lido<RegistroVendedor> PegaValoresVend(std::string_view bruta) {
    Lido<RegistroVendedor> r;
    const std::string l = LimpaLinha(bruta);
    if (!Confere(l, r, "VENDEDORES.TXT", true, false, 44, "NCI ", l)) return r;
    try {
        const auto c = Campos(l);
        RegistroVendedor v;
        v.Controle = c[0][0];
        v.Codigo = Codigo(c[4]);
        v.Vendedor = Corta(c[5], 100);
        r.registro = v;
    } catch (const std::exception& e) {
        r.aviso = Msg("VENDEDORES.TXT", "ERRO  ", l) + "  M: " + e.what();
    }
    return r;
}

Lido<RegistroUsuario> PegaValoresUsu(std::string_view bruta) {
    Lido<RegistroUsuario> r;
    const std::string l = LimpaLinha(bruta);
    // Up to the third separator only: the password never reaches the log.
    std::string mostrada = l;
    std::size_t p = 0;
    for (int i = 0; i < 3 && p != std::string::npos; ++i) p = mostrada.find('|', p == 0 && i == 0 ? 0 : p + 1);
    if (p != std::string::npos) mostrada.resize(p + 1);
    if (!Confere(l, r, "USUARIOS.TXT", true, true, 5, "NCI  ", mostrada)) return r;
    try {
        const auto c = Campos(l);
        RegistroUsuario u;
        u.controle = c[0][0];
        u.codigo = Codigo(c[1]);
        u.usuario = Corta(c[2], 30);
        u.senha = Corta(c[3], 30);
        u.caixa = Corta(c[4], 1);
        r.registro = u;
    } catch (const std::exception& e) {
        // The conversion message may quote the code field only; never the password.
        r.aviso = Msg("USUARIOS.TXT", "ERRO  ", mostrada) + "  M: " + e.what();
    }
    return r;
}

}  // namespace integrador
