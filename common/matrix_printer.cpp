#include "common/matrix_printer.h"

#include <cerrno>
#include <cstring>

#include "platform/sys/encoding.h"
#include "platform/sys/error.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/util/text.h"

namespace common {

namespace {

// Letters the printer has no glyph for: accent, backspace, plain letter.
const char* Overstrike(char32_t c) {
    switch (c) {
        case U'À': return "`\bA";
        case U'Á': return "'\bA";
        case U'Ã': return "~\bA";
        case U'É': return "'\bE";
        case U'Ê': return "^\bE";
        case U'Í': return "'\bI";
        case U'Ó': return "'\bO";
        case U'Ô': return "^\bO";
        case U'Õ': return "~\bO";
        case U'Ú': return "'\bU";
        case U'Û': return "^\bU";
        case U'ã': return "~\ba";
        case U'õ': return "~\bo";
        default: return nullptr;
    }
}

// Letters of the printer's PC code page.
int CodePage(char32_t c) {
    switch (c) {
        case U'à': return 133;
        case U'â': return 131;
        case U'ê': return 136;
        case U'ô': return 147;
        case U'û': return 150;
        case U'á': return 160;
        case U'é': return 130;
        case U'í': return 161;
        case U'ó': return 162;
        case U'ú': return 163;
        case U'ç': return 135;
        case U'ü': return 129;
        case U'Ç': return 128;
        case U'Ü': return 154;
        default: return -1;
    }
}

}  // namespace

TMatrixPrinter::~TMatrixPrinter() {
    if (arquivo_) std::fclose(arquivo_);
}

std::string TMatrixPrinter::Converte(std::string_view text, int* columns) {
    std::string out;
    int count = 0;
    for (char32_t c : platform::sys::Utf8ToCodePoints(text)) {
        ++count;
        if (const char* o = Overstrike(c)) {
            out += o;
        } else if (int b = CodePage(c); b >= 0) {
            out += static_cast<char>(b);
        } else {
            out += platform::sys::Utf8ToCp1252(platform::sys::CodePointsToUtf8(std::u32string(1, c)));
        }
    }
    if (columns) *columns = count;
    return out;
}

void TMatrixPrinter::Send(std::string_view bytes) {
    if (!arquivo_) throw platform::sys::Exception("A impressora não foi aberta");
    if (std::fwrite(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size() || std::fflush(arquivo_) != 0)
        throw platform::sys::Exception("Erro de escrita em \"" + port_ + "\": " + std::strerror(errno));
}

void TMatrixPrinter::BeginPrintProcess(const std::string& port) {
    if (arquivo_) std::fclose(arquivo_);
    port_ = port;
    arquivo_ = std::fopen(port.c_str(), "wb");
    if (!arquivo_) throw platform::sys::Exception("Não foi possível abrir \"" + port + "\": " + std::strerror(errno));
    InitializePrinter();
    linha_ = 0;
    coluna_ = 0;
}

void TMatrixPrinter::EndPrintProcess() {
    Send("\f");
    const bool ok = std::fclose(arquivo_) == 0;
    arquivo_ = nullptr;
    if (!ok) throw platform::sys::Exception("Erro ao fechar \"" + port_ + "\"");
}

void TMatrixPrinter::InitializePrinter() { Send("\x1b@"); }
void TMatrixPrinter::Normal() { Send("\x1bP"); }
void TMatrixPrinter::BoldOn() { Send("\x1b" "E"); }
void TMatrixPrinter::BoldOff() { Send("\x1b" "F"); }
void TMatrixPrinter::Comp12() { Send("\x1bM\x12"); }
void TMatrixPrinter::Comp17() { Send("\x1bP\x0f"); }

void TMatrixPrinter::PutIntoPrinter(int line, int column, std::string_view text) {
    if (line < linha_)
        throw platform::sys::Exception("Linha informada inválida !!! \rnº " + std::to_string(line));
    std::string out;
    if (line > linha_) {
        for (int i = linha_; i < line; ++i) out += "\r\n";
        coluna_ = 0;
    }
    linha_ = line;
    if (column < coluna_)
        throw platform::sys::Exception("Coluna informada inválida !!!\rnº " + std::to_string(column));
    const int blanks = column <= 0 ? 1 : column - coluna_ + 1;
    out.append(blanks, ' ');
    int columns = 0;
    out += Converte(text, &columns);
    Send(out);
    coluna_ += blanks + columns;
}

SaidaMatricial LeSaidaMatricial() {
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
    SaidaMatricial s;
    const std::string v = platform::util::Trim(ini.ReadString("ConfiguracaoLocal", "visualizarrelatorios", "1"));
    s.visualizar = v.empty() || v == "1";
    s.porta = platform::util::Trim(ini.ReadString("ConfiguracaoLocal", "CaminhoImpressora"));
    return s;
}

void TMatrixPrinter::Imprime(const TMatriz& pagina, const std::string& port, bool continuo) {
    if (port.empty()) throw platform::sys::Exception("Impressora matricial não configurada (CaminhoImpressora)");
    std::string bytes = pagina.EscP();
    if (continuo) std::erase(bytes, '\f');
    TMatrixPrinter p;
    p.port_ = port;
    p.arquivo_ = std::fopen(port.c_str(), "wb");
    if (!p.arquivo_) throw platform::sys::Exception("Não foi possível abrir \"" + port + "\": " + std::strerror(errno));
    p.Send(bytes);
    const bool ok = std::fclose(p.arquivo_) == 0;
    p.arquivo_ = nullptr;
    if (!ok) throw platform::sys::Exception("Erro ao fechar \"" + port + "\"");
}

}  // namespace common
