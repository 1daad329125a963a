// The Banese client: one fixed-layout request line, one answer line whose
// fixed positions hold the result code and the receipt text.
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"
#include "devices/tef/tefmascara.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// A missing file and an unreadable one both give an empty list, just like an empty file. A caller
// that must tell them apart has to check for the file itself, as AguardarResposta does.
std::vector<std::string> LerLinhas(const std::string& arquivo) {
    std::string bytes;
    if (!ArquivoExiste(arquivo) || !LerBytes(arquivo, bytes)) return {};
    return DividirLinhas(sys::Cp1252ToUtf8(bytes));
}

void GravarLinha(const std::string& arquivo, const std::string& linha) {
    GravarBytes(arquivo, sys::Utf8ToCp1252(linha + "\r\n"), true, false);
}

// Requests are written under a temporary name and then renamed, so whoever waits for the request
// file finds it complete. A failed rename throws, and the request is not sent.
void Mover(const std::string& de, const std::string& para) {
    if (!sys::RenameFile(CaminhoLocal(de), CaminhoLocal(para)))
        throw EOrviTEFArquivo("Erro ao Renomear:\r\n" + de + "para:\r\n" + para);
}

}  // namespace

TOrviTEFDBanese::TOrviTEFDBanese(TOrviTEFD* owner) : TOrviTEFDClassDireta(owner) {
    Configurar(gpBanese, "Banese", "C:\\bcard\\req\\pergunta.tmp", "C:\\bcard\\req\\pergunta.txt",
               "C:\\bcard\\resp\\status.txt", "C:\\bcard\\resp\\resposta.txt", "");
    // These copies outlive the exchange: AguardarResposta deletes the response file, and
    // ExecutarTransacao reads its receipts from here.
    SetArqRespBkp("C:\\bcard\\resposta.txt");
    ArqRespMovBkp = "C:\\bcard\\copiamovimento.txt";
    SetResp(NovaResposta());
}

void TOrviTEFDBanese::SetArqRespBkp(const std::string& v) { fArqRespBkp = util::Trim(v); }

std::unique_ptr<TOrviTEFDResp> TOrviTEFDBanese::NovaResposta() const { return std::make_unique<TOrviTEFDRespBanese>(); }

void TOrviTEFDBanese::Inicializar() {
    if (Inicializado()) return;
    // The administrative menu cannot work without the host's choice.
    if (!OnObtemInformacao) throw EOrviTEFDErro("Evento \"OnObtemInformacao\" não programado");
    // Runs after the check, so a missing event leaves the client uninitialised and a later call
    // can try again.
    TOrviTEFDClassDireta::Inicializar();
}

void TOrviTEFDBanese::AtivarGP() { throw EOrviTEFDErro("CliBanese não pode ser ativado localmente"); }

// Turns the value into 12 digits of hundredths: 12.34 is formatted as 12,34, loses its comma and
// is padded to 000000001234. It relies on FormatFloat writing a decimal comma, the one separator
// removed here.
std::string TOrviTEFDBanese::LinhaPagamento(double valor) {
    std::string v = sys::FormatFloat("0.00", valor);
    v.erase(std::remove(v.begin(), v.end(), ','), v.end());
    return "SP0001TTTTC" + util::PadLeft(v, 12, '0');
}

// A CRT header sends a payment; ADM lets the host's event choose through item. Item 1 prints the
// saved receipt without sending anything, 2 and 3 send a question first. Any other header returns
// false.
bool TOrviTEFDBanese::ExecutarTransacao(const std::string& header, double valor) {
    const std::string hora = PrepararTransacao();
    int item = -1;
    bool resultado = false;
    if (header == "ADM") {
        if (!OnObtemInformacao) throw EOrviTEFDErro("Evento \"OnObtemInformacao\" não programado");
        OnObtemInformacao(item);
        resultado = true;
        // With nothing saved to print, the user gets a message and the request still counts as
        // handled, hence true.
        if (item == 1 && !ArquivoExiste(fArqRespBkp)) {
            Owner().DoExibeMsg(opmOK, "Não existe arquivo de resposta para imprimir");
            return true;
        }
        if (item == 2) resultado = EnviarPergunta(pgRelatorio, 0);
        else if (item == 3) resultado = EnviarPergunta(pgMovimento, 0);
    } else if (header == "CRT") {
        resultado = EnviarPergunta(pgPagamento, valor);
    }
    if (!resultado) return false;

    // Cleared only after the exchange succeeded; a refusal has already returned false above.
    Resp().Clear();
    // Item 3 has a copy of its own, so a movement query does not overwrite the last receipt. Both
    // copies have their card numbers masked, and so has what is printed from them.
    const std::vector<std::string> lista = LerLinhas(item == 3 ? ArqRespMovBkp : fArqRespBkp);
    if (header == "ADM" && item >= 1 && item <= 3) {
        ImprimirComprovante(MontarResposta(hora, lista, true), true);
        return true;
    }
    // A payment is rebuilt as numbered fields and goes through the common response handling, while
    // the administrative items above only print.
    TOrviTEFArquivo linhas;
    for (const auto& l : MontarResposta(hora, lista, false)) linhas.AdicionarLinha(l);
    MontarRespostaPagamento(linhas, header, valor);
    Resp().Conteudo.GravaInformacao(899, 130, "IMPRIMINDO...");
    return true;
}

// The question types differ in the last letter of the fixed part: C for payment, L for pgRelatorio
// and M for pgMovimento. Only a payment uses valor.
bool TOrviTEFDBanese::EnviarPergunta(TPergunta tipo, double valor) {
    const std::string linha = tipo == pgPagamento   ? LinhaPagamento(valor)
                              : tipo == pgRelatorio ? "SP0001TTTTL"
                                                    : "SP0001TTTTM";
    GravarLinha(ArqTemp(), linha);
    Mover(ArqTemp(), ArqReq());
    return AguardarResposta(tipo);
}

// Waits for the status file, then for the response, and throws if either wait ends without its
// file. Returns false when the answer is a refusal. The request file is removed on every way out,
// exceptions included.
bool TOrviTEFDBanese::AguardarResposta(TPergunta tipo) {
    try {
        const bool status = AguardarArquivo(ArqSTS());
        ApagarArquivoTEF(ArqSTS());
        const bool resposta = status && AguardarArquivo(ArqResp());
        if (!resposta) throw EOrviTEFDErro("Operação TEF interrompida pelo operador");
        const std::vector<std::string> linhas = LerLinhas(ArqResp());
        // An empty list alone is not an error: a response file that exists but is empty goes on
        // and is treated as a refusal, because its code is not 00.
        if (linhas.empty() && !ArquivoExiste(ArqResp())) throw EOrviTEFArquivo("Arquivo: " + ArqResp() + " não encontrado");
        const std::string primeira = linhas.empty() ? std::string() : linhas.front();
        if (util::Copy(primeira, 19, 2) != "00") {
            ApagarArquivoTEF(ArqResp());
            // The message is the rest of the line from position 25. The full length is passed as
            // the count only because it is sure to reach the end.
            Owner().DoExibeMsg(opmOK, util::Copy(primeira, 25, static_cast<long>(util::Length(primeira))));
            ApagarArquivoQuieto(ArqReq());
            return false;
        }
        // The copy for reprinting keeps no full card number.
        std::string bytes;
        LerBytes(ArqResp(), bytes);
        const std::string copia = sys::Utf8ToCp1252(MascararNumerosCartao(sys::Cp1252ToUtf8(bytes)));
        // Saved before the response is deleted and the confirmation sent, so the receipt can still
        // be printed if the confirmation fails.
        GravarBytes(tipo == pgMovimento ? ArqRespMovBkp : fArqRespBkp, copia, true, true);
        ApagarArquivoTEF(ArqSTS());
        ApagarArquivoTEF(ArqResp());
        // A movement query is not confirmed. The call stays inside the try so that a failure here
        // also removes the request file.
        if (tipo != pgMovimento) EnviarConfirmacao();
    } catch (...) {
        ApagarArquivoQuieto(ArqReq());
        throw;
    }
    ApagarArquivoQuieto(ArqReq());
    return true;
}

// Reuses the request file for the confirmation, with pauses for the other side to work between the
// steps. Response and status files that turn up meanwhile are deleted unread.
void TOrviTEFDBanese::EnviarConfirmacao() {
    GravarLinha(ArqTemp(), "CF0000TTTT00");
    Owner().Esperar(1000);
    Mover(ArqTemp(), ArqReq());
    Owner().Esperar(2000);
    ApagarArquivoTEF(ArqResp());
    Owner().Esperar(2000);
    ApagarArquivoTEF(ArqSTS());
}

// Cuts the text from position 25 on into lines of 40. A line of 100 characters gives two, from 25
// and from 65, the second with the 36 left; one shorter than 25 gives none.
std::vector<std::string> TOrviTEFDBanese::MontarResposta(const std::string& hora, const std::vector<std::string>& lista,
                                                         bool modoComprovante) {
    const std::string primeira = lista.empty() ? std::string() : lista.front();
    std::vector<std::string> comprovante;
    const long tamanho = static_cast<long>(util::Length(primeira));
    for (long inicio = 25; inicio <= tamanho; inicio += 40) comprovante.push_back(util::Copy(primeira, inicio, 40));
    if (modoComprovante) return comprovante;
    std::string junto;
    for (std::size_t i = 0; i < comprovante.size(); ++i) junto += (i ? "\r\n" : "") + comprovante[i];
    // Each element must stay a single line, since the caller adds them one by one. The receipt is
    // therefore joined and its text escaped into the one field 121-000.
    return {"134-000 = " + hora, "102-000 = T.E.F.", "121-000 = " + EscaparTexto(junto)};
}

}  // namespace devices::tef
