#pragma once
// Key-value content of the payment clients: lines "NNN-SSS = value", the
// typed encodings of the values, and the files that hold them.
//
// Files are written and read in Windows-1252 with CR LF; text is UTF-8
// inside. Path arguments are Windows-style settings ("C:\TEF_DIAL\...") or
// local paths; both are mapped with platform::sys::MapWindowsPath.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <platform/sys/datetime.h>

namespace devices::tef {

using platform::sys::TDateTime;

// The value of one line in each of its encodings.
class TOrviTEFLinhaInformacao {
public:
    TOrviTEFLinhaInformacao() = default;
    explicit TOrviTEFLinhaInformacao(std::string texto) : fTexto(std::move(texto)) {}

    const std::string& AsString() const { return fTexto; }
    void SetAsString(std::string v) { fTexto = std::move(v); }
    // Decimal; 0 is written as empty.
    std::int64_t AsInt64() const;
    int AsInteger() const { return static_cast<int>(AsInt64()); }
    void SetAsInteger(std::int64_t v);
    // Money: cents without separator, at least 3 digits ("005"); 0 is empty.
    double AsFloat() const;
    void SetAsFloat(double v);
    // "DDMMYYYY" (also "DDMMYY" with this century); invalid gives 0.
    TDateTime AsDate() const;
    void SetAsDate(TDateTime v);
    // "HHNNSS".
    TDateTime AsTime() const;
    void SetAsTime(TDateTime v);
    // "DDMMHHNNSS" in the current year.
    TDateTime AsTimeStamp() const;
    void SetAsTimeStamp(TDateTime v);
    // "YYYYMMDDHHNNSS".
    TDateTime AsTimeStampSQL() const;
    void SetAsTimeStampSQL(TDateTime v);
    bool AsBoolean() const { return fTexto == "1"; }
    void SetAsBoolean(bool v) { fTexto = v ? "1" : "0"; }
    // Escaped bytes: the raw (Windows-1252) bytes of the value.
    std::string AsBinary() const;
    void SetAsBinary(std::string_view bytes);

private:
    std::string fTexto;
};

// One parsed line.
class TOrviTEFLinha {
public:
    const std::string& Linha() const { return fLinha; }
    void SetLinha(std::string linha);
    int Identificacao() const { return fIdentificacao; }
    std::uint16_t Sequencia() const { return fSequencia; }
    void SetIdentificacao(int id, std::uint16_t seq);
    std::string Chave() const;
    const TOrviTEFLinhaInformacao& Informacao() const { return fInformacao; }
    TOrviTEFLinhaInformacao& Informacao() { return fInformacao; }

private:
    std::string fLinha;
    int fIdentificacao = 0;
    std::uint16_t fSequencia = 0;
    TOrviTEFLinhaInformacao fInformacao;
};

// Lines of a text ended by CR LF, LF or CR (a last line without an end counts).
std::vector<std::string> DividirLinhas(std::string_view texto);

// Without one double quote at the start and one at the end, when present.
std::string SemAspas(std::string s);

// Left-padded with "0" to at least 'largura' characters (never cut).
std::string ZerosEsquerda(const std::string& s, std::size_t largura);

// "029-001": the identifier with at least 3 digits, the sequence with 3.
std::string FormatarChave(int identificacao, int sequencia);

// The lines of one file, kept in ascending text order.
class TOrviTEFArquivo {
public:
    void Clear() { fLinhas.clear(); }
    int Count() const { return static_cast<int>(fLinhas.size()); }
    const std::vector<std::string>& Linhas() const { return fLinhas; }
    // The whole content, lines ended by CR LF.
    std::string Texto() const;
    // Adds one raw line in its sorted place.
    void AdicionarLinha(std::string linha);
    void CarregarTexto(std::string_view texto);

    // Parses line 'index' into the shared line object.
    const TOrviTEFLinha& GetLinha(int index);
    int AchaLinha(int identificacao, int sequencia) const;
    int AchaLinha(const std::string& chave) const;
    const TOrviTEFLinha& LeLinha(int identificacao, int sequencia = 0);
    const TOrviTEFLinhaInformacao& LeInformacao(int identificacao, int sequencia = 0);
    void GravaInformacao(int identificacao, int sequencia, const std::string& informacao);
    void GravaInformacao(int identificacao, int sequencia, const TOrviTEFLinhaInformacao& informacao) {
        GravaInformacao(identificacao, sequencia, informacao.AsString());
    }
    void GravaInformacao(const std::string& chave, const std::string& informacao);

    // Writes every line with CR LF in Windows-1252, replacing the file. With
    // 'privado' the file is readable by its owner only.
    void GravarArquivo(const std::string& nomeArquivo, bool doFlushToDisk = false, bool privado = false) const;
    // Throws EOrviTEFArquivo "Arquivo: %s não encontrado" when absent.
    void LeArquivo(const std::string& nomeArquivo);

private:
    std::vector<std::string> fLinhas;
    TOrviTEFLinha fLinha;
};

// Name=value pairs addressed by a 16-bit number.
class TOrviTEFParametros {
public:
    std::string ValueInfo(std::uint16_t aInfo) const;
    void SetValueInfo(std::uint16_t aInfo, const std::string& valor);
    const std::vector<std::pair<std::string, std::string>>& Pares() const { return fPares; }
    void Clear() { fPares.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> fPares;
};

// Bytes below 32 and above 127 as "\xHH" (upper case); decoding turns every
// "\x" with two hexadecimal digits back into its byte.
std::string EscaparBytes(std::string_view bytes);
std::string DesescaparBytes(std::string_view texto);
// The same on UTF-8 text, through Windows-1252.
std::string EscaparTexto(std::string_view utf8);
std::string DesescaparTexto(std::string_view escapado);

// File routines on Windows-style or local names.
std::string CaminhoLocal(const std::string& nome);
bool ArquivoExiste(const std::string& nome);
// Nothing for an empty name; otherwise deletes it and raises EOrviTEFArquivo
// "Erro ao apagar o arquivo:" + line break + name when it is still there.
void ApagarArquivoTEF(const std::string& nome);
// Deletes without the check.
void ApagarArquivoQuieto(const std::string& nome);
// Writes bytes to a file (replacing it), optionally flushed and owner-only.
void GravarBytes(const std::string& nome, std::string_view bytes, bool flush, bool privado);
// Reads the whole file; false when it cannot be opened.
bool LerBytes(const std::string& nome, std::string& bytes);

}  // namespace devices::tef
