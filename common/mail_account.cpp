#include "common/mail_account.h"

#include <platform/cert/stored_secret.h>
#include <platform/sys/error.h>

#include <cstdlib>

namespace common {

namespace {

// The older substitution tables (Latin-1 codes, so that two hexadecimal
// digits hold each one). Pair one: capitals, blank and twelve symbols.
const std::string kTab1a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .,;:!?-_@#$%";
const std::string kTab2a = "0123456789abcdefghijklmnopqrstuvwxyz";
std::string Faixa(unsigned char de, unsigned char ate) {
    std::string s;
    for (unsigned c = de; c <= ate; ++c) s.push_back(static_cast<char>(c));
    return s;
}
const std::string kTab1b = Faixa(0xC0, 0xE6);                      // 39
const std::string kTab2b = Faixa(0xE7, 0xFF) + Faixa(0xA1, 0xAB);  // 36

std::string Contexto(int codUsu) { return "USUARIO.SENHA/" + std::to_string(codUsu); }

std::string Apara(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Dois(int v) {
    const std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string Criptografar(const std::string& texto) {
    std::string out;
    for (char c : texto) {
        bool achou = false;
        for (const auto* par : {&kTab1a, &kTab1b, &kTab2a, &kTab2b}) {
            const auto p = par->find(c);
            if (p == std::string::npos) continue;
            const std::string& outro = par == &kTab1a ? kTab1b : par == &kTab1b ? kTab1a : par == &kTab2a ? kTab2b : kTab2a;
            out.push_back(outro[p]);
            achou = true;
            break;
        }
        (void)achou;  // characters in no table are dropped
    }
    return out;
}

std::string StringToHex(const std::string& texto) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : texto) {
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

std::string HexToString(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const std::string par = hex.substr(i, 2);
        char* fim = nullptr;
        const long v = std::strtol(par.c_str(), &fim, 16);
        if (fim != par.c_str() + 2) throw platform::sys::Exception("senha de email guardada inválida");
        out.push_back(static_cast<char>(v));
    }
    return out;
}

std::string SenhaEmailAntiga(const std::string& senha, int hora, int minuto, int segundo) {
    return StringToHex(Criptografar("MVS" + Dois(segundo) + senha + Dois(hora) + Dois(minuto) + "FM"));
}

bool SenhaEmailSelada(const std::string& guardada) { return platform::cert::isSealedStored(guardada); }

std::string SelaSenhaEmail(const std::string& senha, int codUsu) {
    if (senha.empty()) return {};
    return platform::cert::sealStored(senha, Contexto(codUsu));
}

std::string LeSenhaEmail(const std::string& guardada, int codUsu) {
    const std::string t = Apara(guardada);
    if (t.empty()) return {};
    if (SenhaEmailSelada(t)) {
        try {
            return platform::cert::openStored(t, Contexto(codUsu));
        } catch (const std::exception&) {
            throw platform::sys::Exception("A senha de email não pode ser lida: chave das senhas diferente ou valor alterado");
        }
    }
    std::string s = HexToString(t);
    s = s.size() > 5 ? s.substr(5) : std::string();
    s = Apara(Criptografar(s));
    return s.size() > 6 ? s.substr(0, s.size() - 6) : std::string();
}

platform::net::SmtpSettings ConfiguracaoSmtp(const std::string& smtp, const std::string& porta, const std::string& email,
                                             const std::string& senha, int conexaoSegura, int autenticacao,
                                             const std::string& caFile) {
    platform::net::SmtpSettings s;
    s.host = Apara(smtp);
    s.port = std::stoi(Apara(porta));  // not a number: stops before connecting
    // Plain text only when "Não" was chosen; otherwise TLS with the peer checked.
    if (conexaoSegura == 1)
        s.security = platform::net::SmtpSecurity::None;
    else
        s.security = s.port == 465 ? platform::net::SmtpSecurity::ImplicitTls : platform::net::SmtpSecurity::StartTls;
    s.verifyPeer = true;
    s.caFile = caFile;
    s.authenticate = autenticacao == 0;
    s.user = Apara(email);
    s.password = senha;
    return s;
}

}  // namespace common
