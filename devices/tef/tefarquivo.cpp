#include "devices/tef/tefarquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <platform/sys/currency.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

int Numero(std::string_view s, int def = 0) { return sys::StrToIntDef(s, def); }

std::string Digitos(const std::string& s) { return util::OnlyNumbers(s); }

}  // namespace

// ---- typed values ----

std::int64_t TOrviTEFLinhaInformacao::AsInt64() const {
    return sys::StrToInt64Def(util::Trim(fTexto), 0);
}

void TOrviTEFLinhaInformacao::SetAsInteger(std::int64_t v) { fTexto = v == 0 ? std::string() : sys::IntToStr(v); }

double TOrviTEFLinhaInformacao::AsFloat() const {
    std::string s = util::Trim(fTexto);
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ',' || c == '.'; }), s.end());
    return static_cast<double>(sys::StrToInt64Def(s, 0)) / 100.0;
}

void TOrviTEFLinhaInformacao::SetAsFloat(double v) {
    const std::int64_t centavos = std::llround(sys::RoundABNT(v, 2) * 100.0);
    if (centavos == 0) {
        fTexto.clear();
        return;
    }
    const std::string digitos = ZerosEsquerda(sys::IntToStr(std::llabs(centavos)), 3);
    fTexto = centavos < 0 ? "-" + digitos : digitos;
}

TDateTime TOrviTEFLinhaInformacao::AsDate() const {
    const std::string d = Digitos(fTexto);
    int dia = 0, mes = 0, ano = 0;
    if (d.size() == 6) {
        dia = Numero(d.substr(0, 2));
        mes = Numero(d.substr(2, 2));
        ano = (sys::YearOf(sys::Now()) / 100) * 100 + Numero(d.substr(4, 2));
    } else if (d.size() >= 8) {
        dia = Numero(d.substr(0, 2));
        mes = Numero(d.substr(2, 2));
        ano = Numero(d.substr(4, 4));
    } else {
        return 0;
    }
    TDateTime out = 0;
    return sys::TryEncodeDate(ano, mes, dia, out) ? out : 0;
}

void TOrviTEFLinhaInformacao::SetAsDate(TDateTime v) { fTexto = v == 0 ? std::string() : sys::FormatDateTime("ddmmyyyy", v); }

TDateTime TOrviTEFLinhaInformacao::AsTime() const {
    const std::string d = Digitos(fTexto);
    if (d.size() < 6) return 0;
    TDateTime out = 0;
    return sys::TryEncodeTime(Numero(d.substr(0, 2)), Numero(d.substr(2, 2)), Numero(d.substr(4, 2)), 0, out) ? out : 0;
}

void TOrviTEFLinhaInformacao::SetAsTime(TDateTime v) { fTexto = v == 0 ? std::string() : sys::FormatDateTime("hhnnss", v); }

TDateTime TOrviTEFLinhaInformacao::AsTimeStamp() const {
    const std::string d = Digitos(fTexto);
    if (d.size() < 10) return 0;
    TDateTime data = 0, hora = 0;
    if (!sys::TryEncodeDate(sys::YearOf(sys::Now()), Numero(d.substr(2, 2)), Numero(d.substr(0, 2)), data)) return 0;
    if (!sys::TryEncodeTime(Numero(d.substr(4, 2)), Numero(d.substr(6, 2)), Numero(d.substr(8, 2)), 0, hora)) return 0;
    return data + hora;
}

void TOrviTEFLinhaInformacao::SetAsTimeStamp(TDateTime v) {
    fTexto = v == 0 ? std::string() : sys::FormatDateTime("ddmmhhnnss", v);
}

TDateTime TOrviTEFLinhaInformacao::AsTimeStampSQL() const {
    const std::string d = Digitos(fTexto);
    if (d.size() < 14) return 0;
    TDateTime data = 0, hora = 0;
    if (!sys::TryEncodeDate(Numero(d.substr(0, 4)), Numero(d.substr(4, 2)), Numero(d.substr(6, 2)), data)) return 0;
    if (!sys::TryEncodeTime(Numero(d.substr(8, 2)), Numero(d.substr(10, 2)), Numero(d.substr(12, 2)), 0, hora)) return 0;
    return data + hora;
}

void TOrviTEFLinhaInformacao::SetAsTimeStampSQL(TDateTime v) {
    fTexto = v == 0 ? std::string() : sys::FormatDateTime("yyyymmddhhnnss", v);
}

std::string TOrviTEFLinhaInformacao::AsBinary() const { return DesescaparBytes(fTexto); }
void TOrviTEFLinhaInformacao::SetAsBinary(std::string_view bytes) { fTexto = EscaparBytes(bytes); }

// ---- one line ----

std::string SemAspas(std::string s) {
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

std::string ZerosEsquerda(const std::string& s, std::size_t largura) {
    return s.size() >= largura ? s : std::string(largura - s.size(), '0') + s;
}

std::string FormatarChave(int identificacao, int sequencia) {
    return ZerosEsquerda(sys::IntToStr(identificacao), 3) + "-" + ZerosEsquerda(sys::IntToStr(sequencia), 3).substr(0, 3);
}

void TOrviTEFLinha::SetLinha(std::string linha) {
    fLinha = std::move(linha);
    // The blank appended lets a line ending in " =" keep its separator.
    const std::string comBranco = fLinha + " ";
    const std::size_t p = comBranco.find(" = ");
    if (p == std::string::npos) {
        fInformacao.SetAsString("");
        fIdentificacao = 0;
        fSequencia = 0;
        return;
    }
    const std::string chave = fLinha.substr(0, p);
    fInformacao.SetAsString(p + 3 <= fLinha.size() ? fLinha.substr(p + 3) : std::string());
    std::size_t traco = chave.find('-');
    std::size_t pos = traco == std::string::npos ? 4 : std::max<std::size_t>(traco + 1, 4);  // 1-based
    fIdentificacao = Numero(util::Copy(chave, 1, static_cast<long>(pos) - 1));
    fSequencia = static_cast<std::uint16_t>(Numero(util::Copy(chave, static_cast<long>(pos) + 1, 3)));
}

void TOrviTEFLinha::SetIdentificacao(int id, std::uint16_t seq) {
    fLinha.clear();
    fIdentificacao = id;
    fSequencia = seq;
    fInformacao.SetAsString("");
}

std::string TOrviTEFLinha::Chave() const {
    if (fLinha.empty()) return fIdentificacao != 0 ? FormatarChave(fIdentificacao, fSequencia) : std::string();
    const std::size_t p = (fLinha + " ").find(" = ");
    return p == std::string::npos ? fLinha : fLinha.substr(0, p);
}

// ---- the file content ----

std::string TOrviTEFArquivo::Texto() const {
    std::string out;
    for (const auto& l : fLinhas) out += l + "\r\n";
    return out;
}

void TOrviTEFArquivo::AdicionarLinha(std::string linha) {
    auto it = std::upper_bound(fLinhas.begin(), fLinhas.end(), linha);
    fLinhas.insert(it, std::move(linha));
}

std::vector<std::string> DividirLinhas(std::string_view texto) {
    std::vector<std::string> out;
    std::string linha;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            out.push_back(std::move(linha));
            linha.clear();
        } else {
            linha += c;
        }
    }
    if (!linha.empty()) out.push_back(std::move(linha));
    return out;
}

void TOrviTEFArquivo::CarregarTexto(std::string_view texto) {
    Clear();
    for (auto& l : DividirLinhas(texto)) AdicionarLinha(std::move(l));
}

const TOrviTEFLinha& TOrviTEFArquivo::GetLinha(int index) {
    fLinha.SetLinha(index >= 0 && index < Count() ? fLinhas[static_cast<std::size_t>(index)] : std::string());
    return fLinha;
}

int TOrviTEFArquivo::AchaLinha(int identificacao, int sequencia) const {
    return AchaLinha(FormatarChave(identificacao, sequencia));
}

int TOrviTEFArquivo::AchaLinha(const std::string& chave) const {
    const std::string prefixo = chave + " = ";
    for (std::size_t i = 0; i < fLinhas.size(); ++i) {
        if (fLinhas[i].compare(0, prefixo.size(), prefixo) == 0) return static_cast<int>(i);
        // A line whose value is empty ends right after " =".
        if (fLinhas[i] + " " == prefixo) return static_cast<int>(i);
    }
    return -1;
}

const TOrviTEFLinha& TOrviTEFArquivo::LeLinha(int identificacao, int sequencia) {
    const int i = AchaLinha(identificacao, sequencia);
    if (i >= 0) return GetLinha(i);
    fLinha.SetIdentificacao(identificacao, static_cast<std::uint16_t>(sequencia));
    return fLinha;
}

const TOrviTEFLinhaInformacao& TOrviTEFArquivo::LeInformacao(int identificacao, int sequencia) {
    return LeLinha(identificacao, sequencia).Informacao();
}

void TOrviTEFArquivo::GravaInformacao(int identificacao, int sequencia, const std::string& informacao) {
    GravaInformacao(FormatarChave(identificacao, sequencia), informacao);
}

void TOrviTEFArquivo::GravaInformacao(const std::string& chave, const std::string& informacao) {
    const int i = AchaLinha(chave);
    if (i >= 0) fLinhas.erase(fLinhas.begin() + i);
    if (!informacao.empty()) AdicionarLinha(chave + " = " + informacao);
}

void TOrviTEFArquivo::GravarArquivo(const std::string& nomeArquivo, bool doFlushToDisk, bool privado) const {
    GravarBytes(nomeArquivo, sys::Utf8ToCp1252(Texto()), doFlushToDisk, privado);
}

void TOrviTEFArquivo::LeArquivo(const std::string& nomeArquivo) {
    Clear();
    std::string bytes;
    if (!ArquivoExiste(nomeArquivo) || !LerBytes(nomeArquivo, bytes))
        throw EOrviTEFArquivo("Arquivo: " + nomeArquivo + " não encontrado");
    CarregarTexto(sys::Cp1252ToUtf8(bytes));
}

// ---- parameters ----

std::string TOrviTEFParametros::ValueInfo(std::uint16_t aInfo) const {
    const std::string nome = sys::IntToStr(aInfo);
    for (const auto& [n, v] : fPares)
        if (n == nome) return v;
    return {};
}

void TOrviTEFParametros::SetValueInfo(std::uint16_t aInfo, const std::string& valor) {
    const std::string nome = sys::IntToStr(aInfo);
    for (auto& p : fPares)
        if (p.first == nome) {
            p.second = valor;
            return;
        }
    fPares.emplace_back(nome, valor);
}

// ---- escapes ----

std::string EscaparBytes(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 32 || c > 127) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string DesescaparBytes(std::string_view texto) {
    auto hexval = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 3 < texto.size() && (texto[i + 1] == 'x' || texto[i + 1] == 'X') &&
            hexval(texto[i + 2]) >= 0 && hexval(texto[i + 3]) >= 0) {
            out += static_cast<char>(hexval(texto[i + 2]) * 16 + hexval(texto[i + 3]));
            i += 3;
        } else {
            out += texto[i];
        }
    }
    return out;
}

std::string EscaparTexto(std::string_view utf8) { return EscaparBytes(sys::Utf8ToCp1252(utf8)); }
std::string DesescaparTexto(std::string_view escapado) { return sys::Cp1252ToUtf8(DesescaparBytes(escapado)); }

// ---- files ----

std::string CaminhoLocal(const std::string& nome) { return nome.empty() ? std::string() : sys::MapWindowsPath(nome); }

bool ArquivoExiste(const std::string& nome) { return !nome.empty() && sys::FileExists(CaminhoLocal(nome)); }

void ApagarArquivoTEF(const std::string& nome) {
    if (nome.empty()) return;
    const std::string local = CaminhoLocal(nome);
    sys::DeleteFile(local);
    if (sys::FileExists(local)) throw EOrviTEFArquivo("Erro ao apagar o arquivo:\r\n" + nome);
}

void ApagarArquivoQuieto(const std::string& nome) {
    if (!nome.empty()) sys::DeleteFile(CaminhoLocal(nome));
}

void GravarBytes(const std::string& nome, std::string_view bytes, bool flush, bool privado) {
    const std::string local = CaminhoLocal(nome);
    const int fd = ::open(local.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, privado ? 0600 : 0644);
    if (fd < 0) throw EOrviTEFArquivo("Erro ao gravar o arquivo:\r\n" + nome);
    bool ok = !privado || ::fchmod(fd, 0600) == 0;
    std::size_t feito = 0;
    while (ok && feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n <= 0) ok = false;
        else feito += static_cast<std::size_t>(n);
    }
    if (ok && flush) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) throw EOrviTEFArquivo("Erro ao gravar o arquivo:\r\n" + nome);
}

bool LerBytes(const std::string& nome, std::string& bytes) {
    std::ifstream in(CaminhoLocal(nome), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
    return true;
}

}  // namespace devices::tef
