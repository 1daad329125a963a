// Remittance writing and return reading of the component.
#include <fstream>
#include <iterator>
#include <sstream>

#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Splits at CR LF or LF; a final line break does not start an empty line.
TStringList SplitLines(const std::string& text) {
    TStringList lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

bool HasUtf8Bom(const std::string& bytes) { return bytes.rfind("\xEF\xBB\xBF", 0) == 0; }

bool HasNonAscii(const std::string& bytes) {
    for (unsigned char ch : bytes)
        if (ch >= 0x80) return true;
    return false;
}

bool CnabLength(std::size_t n) { return n == 240 || n == 400; }

}  // namespace

std::string TOrviBoleto::ComporRemessa(int numeroRemessa, std::string& path) {
    if (lista_.Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    if (banco_->Numero() == 77) {
        NumeroArquivo = numeroRemessa;
        NomeArqRemessa.clear();
    }
    path = !NomeArqRemessa.empty()
               ? sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(DirArqRemessa)) + NomeArqRemessa
               : banco_->CalcularNomeArquivoRemessa();
    TStringList remessa;
    if (LayoutRemessa == c240) {
        remessa.push_back(banco_->GerarRegistroHeader240(numeroRemessa));
        for (int i = 0; i < lista_.Count(); ++i) remessa.push_back(banco_->GerarRegistroTransacao240(lista_[i]));
        remessa.push_back(banco_->GerarRegistroTrailler240(remessa));
    } else {
        banco_->GerarRegistroHeader400(numeroRemessa, remessa);
        for (int i = 0; i < lista_.Count(); ++i) banco_->GerarRegistroTransacao400(lista_[i], remessa);
        banco_->GerarRegistroTrailler400(remessa);
    }
    std::string text;
    for (const std::string& entry : remessa)
        for (const std::string& line : entry.empty() ? TStringList{""} : SplitLines(entry)) text += line + "\r\n";
    return RemoveAcentosArqRemessa ? StripAccents(text) : sys::Utf8ToCp1252(text);
}

std::string TOrviBoleto::GerarRemessaStream(int numeroRemessa, std::ostream& out) {
    std::string path;
    const std::string bytes = ComporRemessa(numeroRemessa, path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TOrviBoleto::GerarRemessa(int numeroRemessa) {
    if (lista_.Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    const std::string dir = sys::MapWindowsPath(DirArqRemessa);
    if (!sys::DirectoryExists(dir)) sys::ForceDirectories(dir);
    if (!sys::DirectoryExists(dir)) throw EOrviBoleto("Diretório inválido:\n" + DirArqRemessa);
    std::ostringstream buffer;
    const std::string path = GerarRemessaStream(numeroRemessa, buffer);
    if (!path.empty()) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << buffer.str();
        file.close();
        if (!file) throw EOrviBoleto("Não foi possível gravar o arquivo de remessa: " + path);
    }
    return path;
}

TStringList TOrviBoleto::LerLinhasRetorno(std::istream* in, std::string& nome) {
    std::string bytes;
    if (in) {
        nome = "Stream de Retorno";
        in->clear();
        in->seekg(0);
        bytes.assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
    } else {
        if (NomeArqRetorno.empty()) throw EOrviBoleto("NomeArqRetorno deve ser informado.");
        std::string path = sys::MapWindowsPath(NomeArqRetorno);
        if (!sys::FileExists(path))
            path = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(DirArqRetorno)) + NomeArqRetorno;
        if (!sys::FileExists(path)) throw EOrviBoleto("Arquivo não encontrado:\n" + path);
        nome = path;
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const bool bom = HasUtf8Bom(bytes);
    TStringList lines = SplitLines(bom ? bytes.substr(3) : sys::Cp1252ToUtf8(bytes));
    if (lines.empty())
        throw EOrviBoleto("O Arquivo de Retorno (" + nome + ")\nestá vazio.\n Não há dados para processar");
    // A UTF-8 file read as ANSI has longer lines wherever it holds accents: read
    // it again as UTF-8 when the first line says so, and also when only later
    // lines hold accents (their fields would shift) and UTF-8 gives a valid first line.
    if (!bom && HasNonAscii(bytes) && sys::IsValidUtf8(bytes)) {
        TStringList again = SplitLines(bytes);
        if (!again.empty() && (!CnabLength(util::Length(lines[0])) || CnabLength(util::Length(again[0]))))
            lines = std::move(again);
    }
    return lines;
}

void TOrviBoleto::ValidarBancoRetorno(const TStringList& linhas, const std::string& nome) {
    const std::string& primeira = linhas[0];
    std::string codigo;
    if (util::Length(primeira) == 240) {
        if (util::Copy(primeira, 143, 1) != "2")
            throw EOrviBoleto(nome + "\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido.");
        codigo = util::Copy(primeira, 1, 3);
        LayoutRemessa = c240;
    } else if (util::Length(primeira) == 400) {
        if (util::Copy(primeira, 1, 9) != "02RETORNO")
            throw EOrviBoleto(nome + "\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido.");
        codigo = util::Copy(primeira, 77, 3);
        LayoutRemessa = c400;
    } else {
        throw EOrviBoleto(nome +
                          "\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado.");
    }
    if (codigo == IntDigits(banco_->Numero(), 3) || codigo == IntDigits(banco_->NumeroCorrespondente(), 3)) return;
    if (!LeCedenteRetorno) throw EOrviBoleto("Arquivo de retorno de banco diferente do Cedente");
    const std::string carteira = (codigo == "637" && linhas.size() > 1) ? util::Copy(linhas[1], 83, 3) : "0";
    banco_->SetTipoCobranca(GetTipoCobranca(static_cast<int>(ToInt(codigo, -1)), carteira));
}

void TOrviBoleto::LerRetorno(std::istream* in) {
    lista_.Clear();
    std::string nome;
    const TStringList linhas = LerLinhasRetorno(in, nome);
    ValidarBancoRetorno(linhas, nome);
    if (LayoutRemessa == c240)
        banco_->LerRetorno240(linhas);
    else
        banco_->LerRetorno400(linhas);
}

}  // namespace boleto
