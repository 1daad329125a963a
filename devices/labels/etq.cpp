/*
 * Collects the commands of one or more labels in lista_ and turns them into one block of bytes to
 * send or to encode as Base64. The flags etqInicializada_ and etqFinalizada_ record whether a
 * label is open or closed, and with them IniciarEtiqueta, FinalizarEtiqueta and Finalizar place
 * the start and finish blocks around the drawings. Closing a label only notes its copies and feed;
 * the finish block is written by the next start or by Finalizar. Uploading and deleting images
 * bypass the list. The functions at the end convert UTF-8 text to what the printer's code page can
 * show.
 */
#include "etq.h"

#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>

#include "imagem.h"

namespace devices::labels {

using platform::sys::Exception;

std::string NomeModelo(TOrviETQModelo m) {
    // Indexed by the enum value, so a new TOrviETQModelo needs its name at the same position here.
    static const char* const names[] = {"etqNenhum", "etqPpla", "etqPplb", "etqZPLII",
                                        "etqEpl2", "etqEscLabel", "etqTSPL"};
    return names[static_cast<int>(m)];
}

int TOrviETQCmdList::Add(const std::string& s) {
    // Drivers answer with an empty string when a setting needs no command; stored, it would become
    // a blank line in Text(). The result is the new entry's index, or -1 when nothing was added.
    if (s.empty()) return -1;
    items_.push_back(s);
    return static_cast<int>(items_.size()) - 1;
}

void TOrviETQCmdList::Insert(std::size_t index, const std::string& s) {
    if (s.empty()) return;
    // An index past the end is cut to the list size, so the entry is appended.
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), s);
}

std::string TOrviETQCmdList::Text() const {
    std::string t;
    for (const auto& item : items_) t += item + "\r\n";
    return t;
}

namespace {

std::string YesNo(bool b) { return b ? "True" : "False"; }

std::string Hex6(std::uint32_t c) {
    char buf[8];
    // The mask drops the top byte, which keeps the result at six digits and within the buffer:
    // 0x1234 gives 001234.
    std::snprintf(buf, sizeof buf, "%06X", c & 0xFFFFFF);
    return buf;
}

// Station 8-bit text of UTF-8 input.
std::string Ansi(const std::string& utf8) { return platform::sys::Utf8ToCp1252(utf8); }

}  // namespace

TOrviETQ::TOrviETQ() {
    device_.SetPorta("LPT1");
    device_.SetDeadLockTimeOut(1000);
    device_.HardwareType = platform::device::TOrviUSBHardwareType::htLabelPrinter;
    // etq_ is dereferenced without a null check throughout, so a driver is created here, matching
    // the initial modelo_.
    etq_ = CriarDriver(TOrviETQModelo::etqNenhum, this);
}

TOrviETQ::~TOrviETQ() { Desativar(); }

// Swaps the driver object and carries over the six settings copied below. Others, such as
// PaginaDeCodigo, Dimensoes and the colours, start from the new driver's defaults and have to be
// set after the model. Choosing the current model again returns early, even while active.
void TOrviETQ::SetModelo(TOrviETQModelo modelo) {
    GravarLog("- SetModelo. " + NomeModelo(modelo));
    if (modelo == modelo_) return;
    TOrviETQClass& old = *etq_;
    // Copied by value because assigning etq_ below destroys the driver that old refers to.
    int temperatura = old.Temperatura, avanco = old.Avanco, velocidade = old.Velocidade;
    bool limpar = old.LimparMemoria;
    TOrviETQUnidade unidade = old.Unidade;
    TOrviETQDPI dpi = old.DPI;
    if (ativo_) throw Exception("Não é possível mudar o Modelo com OrviETQ Ativo");
    etq_ = CriarDriver(modelo, this);
    etq_->Temperatura = temperatura;
    etq_->LimparMemoria = limpar;
    etq_->Avanco = avanco;
    etq_->Unidade = unidade;
    etq_->DPI = dpi;
    etq_->Velocidade = velocidade;
    modelo_ = modelo;
}

void TOrviETQ::Ativar() {
    if (ativo_) return;
    const std::string traco(80, '-');
    GravarLog("\r\n" + traco + "\r\nATIVAR - " +
              platform::sys::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", platform::sys::Now()) + " - Modelo: " +
              ModeloStr() + " - Porta: " + Porta() + " - Device: " + device_.DeviceToString(false) + "\r\n" + traco +
              "\r\n");
    // An empty port skips detection and opening, which lets the component become active just to
    // build command text.
    if (!Porta().empty()) {
        auto tipo = platform::device::TOrviUSBHardwareType::htLabelPrinter;
        int protocolo = 0;
        device_.DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
        // An unidentified device is accepted; only one positively recognised as another kind of
        // hardware is refused.
        if (tipo != platform::device::TOrviUSBHardwareType::htUnknown &&
            tipo != platform::device::TOrviUSBHardwareType::htLabelPrinter)
            throw Exception("Porta: " + Porta() + " não está conectada a uma Impressora de Etiquetas");
        // A detected protocol number is taken as the position in TOrviETQModelo, so 4 selects
        // etqEpl2, and 0 keeps the chosen model. The upper bound prevents a cast to a value
        // outside the enum.
        if (protocolo > 0 && protocolo <= static_cast<int>(TOrviETQModelo::etqTSPL))
            SetModelo(static_cast<TOrviETQModelo>(protocolo));
        device_.Ativar();
    }
    // Set only after detection and opening succeed. SetModelo above would throw if the flag were
    // already true, and a failed opening leaves the component inactive.
    ativo_ = true;
    Resetar();
}

void TOrviETQ::Desativar() {
    if (!ativo_) return;
    GravarLog("DESATIVAR");
    if (!Porta().empty()) device_.Desativar();
    ativo_ = false;
}

void TOrviETQ::AtivarSeNecessario() {
    if (!ativo_) Ativar();
}

void TOrviETQ::Resetar() {
    // lista_ is left alone on purpose of order: Ativar calls this too, and drawings queued before
    // activation must survive it. Finalizar clears the list itself.
    etqFinalizada_ = etqInicializada_ = false;
    copias_ = 1;
    avancoEtq_ = 0;
}

void TOrviETQ::IniciarEtiqueta() {
    GravarLog("- IniciarEtiqueta");
    // Has to come before the driver is asked for the start block: activation may replace the
    // driver with the detected one, and it also resets the label flags.
    AtivarSeNecessario();
    std::string bloco = etq_->ComandosIniciarEtiqueta();
    if (!etqInicializada_ && !etqFinalizada_) {
        // Drawing calls made before stay after the start commands.
        lista_.Insert(0, bloco);
    } else {
        // Writes the finish block held back by FinalizarEtiqueta while copias_ and avancoEtq_
        // still belong to the previous label. Start, draw, finish with 2 copies, start, draw,
        // Imprimir(3) thus yields start, drawing, finish(2), start, drawing, finish(3).
        if (etqFinalizada_) lista_.Add(etq_->ComandosFinalizarEtiqueta(copias_, avancoEtq_));
        lista_.Add(bloco);
    }
    etqInicializada_ = true;
    etqFinalizada_ = false;
    copias_ = 1;
    avancoEtq_ = 0;
}

void TOrviETQ::FinalizarEtiqueta(int copias, int avancoEtq) {
    GravarLog("- FinalizarEtiqueta: Copias:" + std::to_string(copias) + ", AvancoEtq:" + std::to_string(avancoEtq));
    // Runs before the values are stored, since IniciarEtiqueta resets copies and feed. After a
    // label already closed, a second call in a row starts another label without drawings.
    if (!etqInicializada_) IniciarEtiqueta();
    etqInicializada_ = false;
    etqFinalizada_ = true;
    copias_ = copias;
    avancoEtq_ = avancoEtq;
}

// Closes the label and gives the bytes to send; the list and the label state are reset whatever happens.
std::string TOrviETQ::Finalizar(int copias, int avancoEtq) {
    std::string cmd;
    try {
        // With no label open or closed, the drawings queued so far, if any, become one label
        // behind an inserted start block.
        if (!etqInicializada_ && !etqFinalizada_) IniciarEtiqueta();
        if (etqFinalizada_) {
            // The defaults 1 and 0 leave the values given to FinalizarEtiqueta in force. After
            // FinalizarEtiqueta(5), Imprimir() prints 5 copies and Imprimir(2) prints 2, while
            // Imprimir(1) still prints 5.
            if (copias > 1) copias_ = copias;
            if (avancoEtq > 0) avancoEtq_ = avancoEtq;
        } else {
            FinalizarEtiqueta(copias, avancoEtq);
        }
        lista_.Add(etq_->ComandosFinalizarEtiqueta(copias_, avancoEtq_));
        if (etq_->LimparMemoria) lista_.Add(etq_->ComandoLimparMemoria());
        // The driver gets a last pass over the whole joined text, so its result, not
        // lista_.Text(), is what gets logged and sent.
        cmd = etq_->TratarComandoAntesDeEnviar(lista_.Text());
    } catch (...) {
        // Without this, commands of the failed label would be printed with the next one.
        lista_.Clear();
        Resetar();
        throw;
    }
    lista_.Clear();
    Resetar();
    return cmd;
}

void TOrviETQ::Imprimir(int copias, int avancoEtq) {
    GravarLog("- Imprimir. Copias:" + std::to_string(copias) + ", AvancoEtq:" + std::to_string(avancoEtq));
    AtivarSeNecessario();
    std::string cmd = Finalizar(copias, avancoEtq);
    GravarLog(cmd, true);
    // Finalizar has already emptied the list, so if sending throws, the label must be drawn again
    // before another attempt.
    device_.EnviaString(cmd);
}

// Builds the same commands as Imprimir but returns them instead of sending them. It still
// activates the component, which opens the port unless Porta is empty.
std::string TOrviETQ::GerarStreamBase64(int copias, int avancoEtq) {
    GravarLog("- Gerar Stream. Copias:" + std::to_string(copias) + ", AvancoEtq:" + std::to_string(avancoEtq));
    AtivarSeNecessario();
    std::string cmd = Finalizar(copias, avancoEtq);
    GravarLog(cmd, true);
    std::string bytes, line;
    for (std::size_t i = 0; i < cmd.size(); ++i) {
        if (cmd[i] == '\r' || cmd[i] == '\n') {
            // Takes CR LF as a single break. A lone CR or LF also ends a line, so "N\nA\r\nB"
            // comes out as N, A and B, each followed by CR LF.
            if (cmd[i] == '\r' && i + 1 < cmd.size() && cmd[i + 1] == '\n') ++i;
            bytes += line + "\r\n";
            line.clear();
        } else {
            line += cmd[i];
        }
    }
    // A last line without a line end gets one too.
    if (!line.empty()) bytes += line + "\r\n";
    return Base64(bytes);
}

std::string TOrviETQ::TextoParaPagina(const std::string& utf8) const {
    // Read on each call, so the page must be set before the text is queued; a later change does
    // not re-encode it.
    int pagina = detail::NumeroPagina(etq_->PaginaDeCodigo);
    return pagina ? detail::ParaPagina(utf8, pagina) : detail::SemAcentos(utf8);
}

void TOrviETQ::ImprimirTexto(TOrviETQOrientacao o, int fonte, int mh, int mv, int v, int h, const std::string& texto,
                             int subFonte, bool reverso) {
    // Numbers above 9 become letters: 10 + 55 is 65, 'A', and 35 gives 'Z'.
    std::string f = fonte <= 9 ? std::string(1, static_cast<char>('0' + fonte)) : std::string(1, static_cast<char>(fonte + 55));
    ImprimirTexto(o, f, mh, mv, v, h, texto, subFonte, reverso);
}

void TOrviETQ::ImprimirTexto(TOrviETQOrientacao o, const std::string& fonte, int mh, int mv, int v, int h,
                             const std::string& texto, int subFonte, bool reverso) {
    GravarLog("- ImprimirTexto:  Orientacao:" + NomeOrientacao(o) + ", Fonte:" + fonte + ", MultiplicadorH:" +
              std::to_string(mh) + ", MultiplicadorV:" + std::to_string(mv) + ", Vertical:" + std::to_string(v) +
              ", Horizontal:" + std::to_string(h) + ", Texto:" + texto + ", SubFonte:" + std::to_string(subFonte) +
              ", ImprimirReverso:" + YesNo(reverso));
    // The left margin is added as the command is built, so changing MargemEsquerda later does not
    // move queued items, and the log shows the position without it. If the driver rejects a value
    // by throwing, nothing has been added to the list.
    lista_.Add(etq_->ComandoImprimirTexto(o, Ansi(fonte), mh, mv, v, h + MargemEsquerda, TextoParaPagina(texto),
                                          subFonte, reverso));
}

void TOrviETQ::ImprimirBarras(TOrviETQOrientacao o, TOrviTipoCodBarra tipo, int larga, int fina, int v, int h,
                              const std::string& texto, int altura, TOrviETQBarraExibeCodigo exibe) {
    std::string code = etq_->ConverterTipoBarras(tipo);
    // An empty code is the driver's sign that it has no such bar code, so the call fails before
    // anything is queued.
    if (code.empty()) throw Exception("Código " + NomeTipoCodBarra(tipo) + "não suportado por: " + ModeloStr());
    ImprimirBarras(o, code, larga, fina, v, h, texto, altura, exibe);
}

namespace {

int LarguraDeTexto(const std::string& t) {
    bool digits = !t.empty();
    for (char c : t)
        if (c < '0' || c > '9') digits = false;
    // Nine digits at most, so std::stoi cannot overflow an int.
    if (digits && t.size() <= 9) return std::stoi(t);
    std::string up = detail::Maiusculas(t.empty() ? "A" : t);
    // A letter stands for a width from 10 up: "a" is capitalised to 65 and gives 10, "F" gives 15.
    // An empty text counts as "A", hence 10.
    return static_cast<unsigned char>(up[0]) - 55;
}

}  // namespace

void TOrviETQ::ImprimirBarras(TOrviETQOrientacao o, const std::string& tipo, const std::string& larga,
                              const std::string& fina, int v, int h, const std::string& texto, int altura,
                              TOrviETQBarraExibeCodigo exibe) {
    ImprimirBarras(o, tipo, LarguraDeTexto(larga), LarguraDeTexto(fina), v, h, texto, altura, exibe);
}

void TOrviETQ::ImprimirBarras(TOrviETQOrientacao o, const std::string& tipo, int larga, int fina, int v, int h,
                              const std::string& texto, int altura, TOrviETQBarraExibeCodigo exibe) {
    GravarLog("- ImprimirBarras:  Orientacao:" + NomeOrientacao(o) + ", TipoBarras:" + tipo +
              ", LarguraBarraLarga:" + std::to_string(larga) + ", LarguraBarraFina:" + std::to_string(fina) +
              ", Vertical:" + std::to_string(v) + ", Horizontal:" + std::to_string(h) + ", Texto:" + texto +
              ", AlturaCodBarras:" + std::to_string(altura) + ", ExibeCodigo:" + NomeExibeCodigo(exibe));
    lista_.Add(etq_->ComandoImprimirBarras(o, Ansi(tipo), larga, fina, v, h + MargemEsquerda, Ansi(texto), altura, exibe));
}

void TOrviETQ::ImprimirQRCode(int v, int h, const std::string& texto, int larguraModulo, int errorLevel, int tipo) {
    // Adjusted before logging, so the log shows the values used: a type below 2 becomes 1,
    // anything else 2, and a module width of 0 or less becomes 1.
    tipo = tipo < 2 ? 1 : 2;
    if (larguraModulo <= 0) larguraModulo = 1;
    GravarLog("- ImprimirQRCode:  Vertical:" + std::to_string(v) + ", Horizontal:" + std::to_string(h) + ", Texto:" +
              texto + ", LarguraModulo:" + std::to_string(larguraModulo) + ", ErrorLevel:" +
              std::to_string(errorLevel) + ", Tipo:" + std::to_string(tipo));
    lista_.Add(etq_->ComandoImprimirQRCode(v, h + MargemEsquerda, Ansi(texto), larguraModulo, errorLevel, tipo));
}

void TOrviETQ::ImprimirLinha(int v, int h, int largura, int altura) {
    GravarLog("- ImprimirLinha:  Vertical:" + std::to_string(v) + ", Horizontal:" + std::to_string(h) +
              ", Largura:" + std::to_string(largura) + ", Altura:" + std::to_string(altura));
    lista_.Add(etq_->ComandoImprimirLinha(v, h + MargemEsquerda, largura, altura));
}

void TOrviETQ::ImprimirCaixa(int v, int h, int largura, int altura, int espV, int espH, int canto) {
    GravarLog("- ImprimirCaixa:  Vertical:" + std::to_string(v) + ", Horizontal:" + std::to_string(h) +
              ", Largura:" + std::to_string(largura) + ", Altura:" + std::to_string(altura) +
              ", EspessuraVertical:" + std::to_string(espV) + ", EspessuraHorizontal:" + std::to_string(espH) +
              ", Canto:" + std::to_string(canto));
    lista_.Add(etq_->ComandoImprimirCaixa(v, h + MargemEsquerda, largura, altura, espV, espH, canto));
}

void TOrviETQ::ImprimirImagem(int mult, int v, int h, const std::string& nome) {
    GravarLog("- ImprimirImagem:  MultiplicadorImagem:" + std::to_string(mult) + ", Vertical:" + std::to_string(v) +
              ", Horizontal:" + std::to_string(h) + ", NomeImagem:" + nome);
    lista_.Add(etq_->ComandoImprimirImagem(mult, v, h + MargemEsquerda, Ansi(nome)));
}

void TOrviETQ::CarregarImagem(const std::string& stream, std::string& nome, bool flipped, const std::string& tipo) {
    GravarLog("- CarregarImagem:  AStream.Size: " + std::to_string(stream.size()) + ", NomeImagem: " + nome +
              ", Flipped: " + YesNo(flipped) + ", Tipo: " + tipo);
    AtivarSeNecessario();
    std::string ansiName = Ansi(nome);
    std::string cmd = etq_->ComandoCarregarImagem(stream, ansiName, flipped, tipo);
    // The driver may alter the name, and ImprimirImagem needs the altered one. The caller's string
    // changes before sending, so it stays changed even if the send fails.
    nome = platform::sys::Cp1252ToUtf8(ansiName);
    GravarLog(cmd, true);
    device_.EnviaString(cmd);
}

void TOrviETQ::CarregarImagem(const std::string& arquivo, std::string& nome, bool flipped) {
    if (!std::filesystem::is_regular_file(arquivo)) throw Exception("Arquivo " + arquivo + " não encontrado");
    // Binary mode keeps the bytes exact; a driver may announce the stream size to the printer, as
    // the EPL2 one does.
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The extension serves as the type hint and keeps its dot, as in ".pcx".
    CarregarImagem(bytes.str(), nome, flipped, std::filesystem::path(arquivo).extension().string());
}

void TOrviETQ::ApagarImagem(const std::string& nome) {
    GravarLog("- ApagarImagem:" + nome);
    // Goes out ahead of everything still in lista_, so an image used by a queued label should not
    // be deleted until that label has been printed.
    AtivarSeNecessario();
    std::string cmd = etq_->ComandoApagarImagem(Ansi(nome));
    GravarLog(cmd, true);
    device_.EnviaString(cmd);
}

void TOrviETQ::DefinirCor(std::uint32_t frente, std::uint8_t frenteOp, std::uint32_t fundo, std::uint8_t fundoOp) {
    GravarLog("- DefinirCor:  Frente:" + Hex6(frente) + ", FrenteOpacidade:" + std::to_string(frenteOp) +
              "  Fundo:" + Hex6(fundo) + ", FundoOpacidade:" + std::to_string(fundoOp));
    // Stored in the current driver, with nothing queued; SetModelo does not copy colours to a new
    // driver.
    etq_->CorFrente.SetColor(frente);
    etq_->CorFrente.Opacidade = frenteOp;
    etq_->CorFundo.SetColor(fundo);
    etq_->CorFundo.Opacidade = fundoOp;
}

void TOrviETQ::DefinirCor(std::uint8_t fr, std::uint8_t fg, std::uint8_t fb, std::uint8_t fo, std::uint8_t br,
                          std::uint8_t bg, std::uint8_t bb, std::uint8_t bo) {
    auto n = [](std::uint8_t v) { return std::to_string(v); };
    GravarLog("- DefinirCor:  FrenteR:" + n(fr) + ", FrenteG:" + n(fg) + ", FrenteB:" + n(fb) + ", FrenteOpacidade:" +
              n(fo) + ", FundoR:" + n(br) + ", FundoG:" + n(bg) + ", FundoB:" + n(bb) + ", FundoOpacidade:" + n(bo));
    etq_->CorFrente.SetR(fr);
    etq_->CorFrente.SetG(fg);
    etq_->CorFrente.SetB(fb);
    etq_->CorFrente.Opacidade = fo;
    etq_->CorFundo.SetR(br);
    etq_->CorFundo.SetG(bg);
    etq_->CorFundo.SetB(bb);
    etq_->CorFundo.Opacidade = bo;
}

void TOrviETQ::DefinirCorPadrao() { DefinirCor(0x000000, 255, 0xFFFFFF, 0); }

void TOrviETQ::DefinirDimensoes(int largura, int altura, int espaco, int esquerda) {
    GravarLog("- DefinirDimensoes:  Largura:" + std::to_string(largura) + ", Altura:" + std::to_string(altura) +
              ", EspacoEntreEtiquetas:" + std::to_string(espaco) + ", EspacoEsquerda:" + std::to_string(esquerda));
    etq_->Dimensoes = TOrviETQDimensoes{largura, altura, espaco, esquerda};
}

void TOrviETQ::ComandoGravaRFIDASCII(const std::string& v) {
    GravarLog("- GravarRFIDASCII : " + v);
    // Queued like a drawing, so the tag data travels with its label.
    lista_.Add(etq_->ComandoGravaRFIDASCII(Ansi(v)));
}

void TOrviETQ::ComandoGravaRFIDHexaDecimal(const std::string& v) {
    GravarLog("- GravarRFIDHEXADecimal : " + v);
    lista_.Add(etq_->ComandoGravaRFIDHexaDecimal(Ansi(v)));
}

namespace {

// Control characters written out for the log.
std::string Traduzir(const std::string& s) {
    // The position is the character code, 0 to 31, so CR (13) is logged as [CR].
    static const char* const names[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "TAB", "LF",
                                        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::string out;
    // Reading bytes as unsigned matters: with a signed char, accented letters would be negative,
    // pass the test below 32 and index before the table.
    for (unsigned char c : s) {
        if (c < 32)
            out += std::string("[") + names[c] + "]";
        else if (c == 127 || c == 255)
            out += "[" + std::to_string(c) + "]";
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

void TOrviETQ::GravarLog(const std::string& aString, bool traduz) {
    std::string line = traduz ? Traduzir(aString) : aString;
    bool tratado = false;
    // The handler sees every line first and can set tratado to keep it out of the file. It runs
    // outside the try block, so an exception it throws reaches the caller.
    if (OnGravarLog) OnGravarLog(line, tratado);
    if (tratado || ArqLOG.empty()) return;
    try {
        std::ofstream out(ArqLOG, std::ios::binary | std::ios::app);
        out << "-- " << platform::sys::FormatDateTime("dd/mm hh:nn:ss:zzz", platform::sys::Now()) << " " << line
            << "\r\n";
    } catch (...) {
        // The log never stops a print.
    }
}

namespace detail {

// A page added here also needs a command in the driver's ComandoPaginaDeCodigo, or the printer
// would read the encoded text with another page.
int NumeroPagina(TOrviETQPaginaCodigo p) {
    switch (p) {
        case TOrviETQPaginaCodigo::pce437: return 437;
        case TOrviETQPaginaCodigo::pce850: return 850;
        case TOrviETQPaginaCodigo::pce852: return 852;
        case TOrviETQPaginaCodigo::pce860: return 860;
        case TOrviETQPaginaCodigo::pce1250: return 1250;
        case TOrviETQPaginaCodigo::pce1252: return 1252;
        default: return 0;
    }
}

namespace {

// Decodes one UTF-8 sequence; invalid bytes stand for themselves (Windows-1252).
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, is returned as a
    // single byte. Each path moves i forward by at least one, which the callers' loops rely on to
    // end.
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For C3 A9, 3 shifted left by 6 plus 0x29 gives 0xE9, é.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            // Steps over the lead byte only, so the bytes after it are decoded afresh.
            ++i;
            return b;
        }
        cp = cp << 6 | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::string ParaPagina(const std::string& utf8, int pagina) {
    // Page 850 becomes "IBM850" and 1252 becomes "CP1252".
    std::string target = pagina >= 1250 ? "CP" + std::to_string(pagina) : "IBM" + std::to_string(pagina);
    iconv_t cd = ::iconv_open(target.c_str(), "UTF-8");
    // If iconv does not offer the page, the text still prints, without accents.
    if (cd == reinterpret_cast<iconv_t>(-1)) return SemAcentos(utf8);
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        // Called only to move i past one character. Converting one at a time limits a failure to a
        // single '?', where a whole-string conversion would stop at the first character the page
        // lacks.
        NextCodePoint(utf8, i);
        std::string one = utf8.substr(start, i - start);
        char buf[8];
        char* in = one.data();
        std::size_t inLeft = one.size(), outLeft = sizeof buf;
        char* o = buf;
        if (::iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1))
            out += '?';
        else
            out.append(buf, sizeof buf - outLeft);
    }
    ::iconv_close(cd);
    return out;
}

std::string SemAcentos(const std::string& utf8) {
    // Plain letters of U+00C0..U+00FF; '\0' for those without one.
    static const char plain[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTsaaaaaaaceeeeiiiidnooooo\0ouuuuyty";
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Each decoded character adds exactly one byte, so "Ação" becomes "Acao" and a euro sign
        // becomes one blank. A lone byte 0xE9 decodes to itself and also gives e.
        char32_t cp = NextCodePoint(utf8, i);
        if (cp == 8 || cp == 10 || cp == 13 || (cp >= 32 && cp <= 126))
            out += static_cast<char>(cp);
        else if (cp >= 0xC0 && cp <= 0xFF && plain[cp - 0xC0] != '\0')
            out += plain[cp - 0xC0];
        else
            out += ' ';
    }
    return out;
}

}  // namespace detail

}  // namespace devices::labels
