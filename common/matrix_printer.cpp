/*
 * Feeds a dot-matrix printer or a file in two ways: a run the caller drives between
 * BeginPrintProcess and EndPrintProcess, or a whole TMatriz grid through Imprime. Both go through
 * Open, Send and Close, and Send throws while no port is open. In a run, PutIntoPrinter moves the
 * cursor (linha_, coluna_) forward with line ends and blanks and passes the text through Converte;
 * the style commands send their bytes without touching the cursor. For a raw queue, fila_ makes
 * Send gather the bytes in pendente_, which Close hands over as one write.
 */
#include "common/matrix_printer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "platform/device/device.h"
#include "platform/ui/messages.h"
#include "platform/ui/stdctrls.h"
#include "platform/sys/encoding.h"
#include "platform/sys/error.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/util/text.h"

namespace common {

namespace {

// Letters the printer has no glyph for: accent, backspace, plain letter.
const char* Overstrike(char32_t c) {
    // Three bytes but one printed column: the backspace brings the head back so the letter lands
    // on its accent. nullptr makes Converte try CodePage next.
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

// Defined here and not in the header, where TOrviDevice is only declared: the unique_ptr needs the
// complete type to destroy it.
TMatrixPrinter::TMatrixPrinter() = default;

TMatrixPrinter::~TMatrixPrinter() {
    // A run that ended in an error: what reached a port stays there; a raw
    // queue's unfinished job is not sent.
    if (porta_) porta_->Desativar();
}

// Columns are counted per code point, not per byte sent: "Ão" goes out as four bytes (~,
// backspace, A, o) and counts 2. PutIntoPrinter relies on this to keep coluna_ true to the paper.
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

void TMatrixPrinter::Open(const std::string& port) {
    namespace dev = platform::device;
    if (porta_) porta_->Desativar();
    porta_.reset();
    // Kept in a local until it is active: when a step below throws, porta_ stays null and Send
    // goes on refusing.
    auto d = std::make_unique<dev::TOrviDevice>();
    d->SetPorta(port);
    const std::string resolvida = d->PortaResolvida();
    const dev::TOrviPortKind tipo = dev::ClassifyPort(resolvida);
    if (tipo == dev::TOrviPortKind::pkNenhuma || tipo == dev::TOrviPortKind::pkDLL)
        throw platform::sys::Exception("Porta da impressora matricial inválida: \"" + port + "\"");
    if (tipo == dev::TOrviPortKind::pkArquivo) {
        // The file port appends; a printout replaces what an earlier run left.
        const std::string caminho = platform::sys::MapWindowsPath(resolvida);
        // Opening with "wb" empties the file before the appending port takes it; a path under
        // /dev/ is a device, with no earlier printout to replace.
        if (!caminho.starts_with("/dev/")) {
            std::FILE* f = std::fopen(caminho.c_str(), "wb");
            if (!f)
                throw platform::sys::Exception("Não foi possível abrir \"" + port + "\": " + std::strerror(errno));
            std::fclose(f);
        }
    }
    d->Ativar();
    fila_ = tipo == dev::TOrviPortKind::pkFilaRaw;
    pendente_.clear();
    porta_ = std::move(d);
}

void TMatrixPrinter::Send(std::string_view bytes) {
    if (!porta_) throw platform::sys::Exception("A impressora não foi aberta");
    // A raw queue makes one job of each write: the run goes as one job.
    if (fila_) pendente_ += bytes;
    else porta_->EnviaString(std::string(bytes));
}

void TMatrixPrinter::Close() {
    if (!porta_) throw platform::sys::Exception("A impressora não foi aberta");
    // Taken out of the members before anything is sent: if the sending throws, the object already
    // counts as closed and the destructor does not touch the port again.
    std::unique_ptr<platform::device::TOrviDevice> d = std::move(porta_);
    std::string job;
    job.swap(pendente_);
    if (fila_ && !job.empty()) d->EnviaString(job);
    d->Desativar();
}

void TMatrixPrinter::BeginPrintProcess(const std::string& port) {
    Open(port);
    InitializePrinter();
    linha_ = 0;
    coluna_ = 0;
}

void TMatrixPrinter::EndPrintProcess() {
    Send("\f");
    Close();
}

void TMatrixPrinter::InitializePrinter() { Send("\x1b@"); }
// The cursor stays where it was: after an Eject, PutIntoPrinter still refuses lines below PRow, so
// line numbers go on counting across the page break.
void TMatrixPrinter::Eject() { Send("\f"); }
void TMatrixPrinter::Normal() { Send("\x1bP"); }
void TMatrixPrinter::R12cpi() { Send("\x1bM"); }
void TMatrixPrinter::CondensedOn() { Send("\x0f"); }
void TMatrixPrinter::CondensedOff() { Send("\x12"); }
void TMatrixPrinter::ExpOn() { Send(std::string_view("\x1bW\x01", 3)); }
// The explicit length keeps the final zero byte, which a plain C string would lose as its
// terminator.
void TMatrixPrinter::ExpOff() { Send(std::string_view("\x1bW\x00", 3)); }
// The literal is split because E is a hex digit and would be read as part of the \x1b escape; the
// same goes for F, 4 and 5 below.
void TMatrixPrinter::BoldOn() { Send("\x1b" "E"); }
void TMatrixPrinter::BoldOff() { Send("\x1b" "F"); }
void TMatrixPrinter::ItalicOn() { Send("\x1b" "4"); }
void TMatrixPrinter::ItalicOff() { Send("\x1b" "5"); }
void TMatrixPrinter::UnderlineOn() { Send("\x1b-1"); }
void TMatrixPrinter::UnderlineOff() { Send("\x1b-0"); }
void TMatrixPrinter::Comp12() { Send("\x1bM\x12"); }
void TMatrixPrinter::Comp17() { Send("\x1bP\x0f"); }

void TMatrixPrinter::SetLengthPageinLines(int lines) {
    // The count travels as a single byte, and a zero there would start the command's other form,
    // the page length in inches.
    if (lines < 1 || lines > 127)
        throw platform::sys::Exception("Comprimento de página inválido: " + std::to_string(lines));
    const char bytes[] = {'\x1b', 'C', static_cast<char>(lines)};
    Send(std::string_view(bytes, 3));
}

void TMatrixPrinter::LineSpacingMode(int mode) {
    switch (mode) {
        case 0: return Send("\x1b" "2");
        case 1: return Send("\x1b" "0");
        case 2: return Send("\x1b" "1");
        default: return;
    }
}

// Example on a fresh line: column 10 with "ABC" sends 11 blanks and the text, leaving coluna_ at
// 14. The next text on that line needs column 14 or more, and at 14 it gets one blank.
void TMatrixPrinter::PutIntoPrinter(int line, int column, std::string_view text) {
    if (line < linha_)
        throw platform::sys::Exception("Linha informada inválida !!! \rnº " + std::to_string(line));
    if (line > linha_) {
        // Sent before the column is checked: after a column error PRow and
        // what the port received still agree.
        std::string fins;
        for (int i = linha_; i < line; ++i) fins += "\r\n";
        Send(fins);
        coluna_ = 0;
    }
    linha_ = line;
    if (column < coluna_)
        throw platform::sys::Exception("Coluna informada inválida !!!\rnº " + std::to_string(column));
    const int blanks = column <= 0 ? 1 : column - coluna_ + 1;
    std::string out(static_cast<std::size_t>(blanks), ' ');
    int columns = 0;
    out += Converte(text, &columns);
    Send(out);
    coluna_ += blanks + columns;
}

SaidaMatricial LeSaidaMatricial() {
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
    SaidaMatricial s;
    const std::string v = platform::util::Trim(ini.ReadString("ConfiguracaoLocal", "visualizarrelatorios", "1"));
    // A key present but empty also means preview; any other text than "1" prints straight.
    s.visualizar = v.empty() || v == "1";
    s.porta = platform::util::Trim(ini.ReadString("ConfiguracaoLocal", "CaminhoImpressora"));
    return s;
}

// Uses Open, Send and Close without the Begin/End pair because EscP already starts with the
// printer reset and ends each page with a form feed; the pair would send both again.
void TMatrixPrinter::Imprime(const TMatriz& pagina, const std::string& port, bool continuo) {
    if (platform::util::Trim(port).empty())
        throw platform::sys::Exception("Impressora matricial não configurada (CaminhoImpressora)");
    std::string bytes = pagina.EscP();
    if (continuo) std::erase(bytes, '\f');
    TMatrixPrinter p;
    p.Open(port);
    p.Send(bytes);
    p.Close();
}

}  // namespace common
