/*
 * Runs card transactions through a library called in-process instead of exchanged files.
 * FazerRequisicao opens the transaction and resets the response; ExecutarTransacaoTEF runs it and
 * copies the library's data into Resp(), whose parser turns the numbered fields into properties.
 * Payments then go to ProcessarRespostaPagamento and the other operations to ProcessarResposta.
 * Confirmations and undos end in FinalizarTransacao, which needs data of the transaction
 * concerned. Initialisation also settles the backup copies left by an earlier run.
 */
#include "devices/tef/clients/paygoweb.h"

#include <algorithm>
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/clients/redespaygo.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace pgw;

namespace {

// Value x 100, rounded to two decimals, then truncated.
std::string Centavos(double valor) {
    // The rounding absorbs binary error before the cut: 0.29 x 100 is 28.999999999999996 and would
    // truncate to 28, but becomes 29. A real third decimal is still dropped, 10.999 giving 1099.
    const double c = std::round(valor * 100.0 * 100.0) / 100.0;
    return sys::IntToStr(static_cast<std::int64_t>(std::trunc(c)));
}

// Maps the internal index to the ISO number; another value is passed on as it is. Case 38 of the
// response parser does the reverse.
std::string MoedaISO(int moeda) {
    switch (moeda) {
        case 0: return "986";
        case 1: return "840";
        case 2: return "978";
        default: return sys::IntToStr(moeda);
    }
}

// Sets its own separators so that the text does not depend on the station's regional settings:
// 1234.5 gives "1.234,50".
std::string ValorBR(double v) {
    sys::FormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    return sys::FormatFloat("#,##0.00", v, fs);
}

// The pending check treats every other status as an undo.
bool Confirmacao(std::uint32_t status) { return status == PWCNF_CNF_AUTO || status == PWCNF_CNF_MANU_AUT; }

// Four-decimal fixed point, halves to the even cent at two decimals.
std::int64_t Fixo(double v) { return std::llround(v * 10000.0); }
// 10.00 is held as 100000, so the instalment balance is subtracted in whole numbers without drift.
double DeFixo(std::int64_t v) { return static_cast<double>(v) / 10000.0; }

}  // namespace

// ---- the response ----

void TOrviTEFDRespPayGoWeb::ConteudoToProperty() {
    // Fields that stand alone are read in the loop. Those that depend on several lines, such as
    // receipts, instalments and success, are worked out after it, when the order of the lines no
    // longer matters.
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    Debito = Credito = Digitado = false;
    // This and the cancelled date are sums built by the loop (77 with 78, 87 with 115), so they
    // must start at zero on each parse.
    TaxaServico = 0;
    DataHoraTransacaoCancelada = 0;
    auto texto = [&](int id) { return DesescaparTexto(Conteudo.LeInformacao(id, 0).AsString()); };
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TOrviTEFLinha linha = Conteudo.GetLinha(i);
        // The library's data is stored at sequence 0; other sequences, such as the 899 control
        // lines, go to the common handler.
        if (linha.Sequencia() != 0) {
            ProcessarTipoInterno(linha);
            continue;
        }
        const auto& info = linha.Informacao();
        const std::string v = DesescaparTexto(info.AsString());
        // Wraps the unescaped text again so that it can be read as a number or date. The amounts
        // are read from the original line instead.
        const TOrviTEFLinhaInformacao valor(v);
        switch (linha.Identificacao()) {
            case 17: SerialPOS = v; break;
            case 37: ValorTotal = info.AsFloat(); break;
            case 38: {
                const int iso = valor.AsInteger();
                // The reverse of MoedaISO: 986 becomes 0, 840 becomes 1, 978 becomes 2, and an
                // unknown code is kept.
                Moeda = iso == 986 ? 0 : iso == 840 ? 1 : iso == 978 ? 2 : iso;
                break;
            }
            case 40: DocumentoVinculado = v; break;
            case 41: {
                const int t = valor.AsInteger();
                Credito = t == 1;
                Debito = t == 2;
                Voucher = t == 4;
                break;
            }
            case 42: Instituicao = v; break;
            case 49: DataHoraTransacaoLocal = valor.AsTimeStampSQL(); break;
            case 50:
                // Kept as a number for the finalisation and the cancellation, and as text in
                // NSU_TEF.
                NumeroLoteTransacao = valor.AsInt64();
                NSU_TEF = v;
                break;
            case 53:
                Rede = v;
                if (!util::Trim(v).empty()) {
                    if (const TOrviTEFPayGoRede* r = TabelaRedesPayGo().FindPGWeb(v)) {
                        // The brand is filled only when still empty, here and in case 75, so the
                        // first of the two wins. A non-empty 196 prevails in either order, because
                        // it overwrites and is then not overwritten.
                        if (NFCeSAT.Bandeira.empty()) NFCeSAT.Bandeira = r->FNomePGWeb;
                        NFCeSAT.CNPJCredenciadora = r->FCNPJ;
                        NFCeSAT.CodCredenciadora = ZerosEsquerda(sys::IntToStr(r->FCodSATCFe), 3);
                    }
                }
                break;
            case 54: Estabelecimento = v; break;
            // Each branch sets both properties, so nothing of an earlier value remains; an
            // unlisted kind counts as a cash sale.
            case 59:
                switch (valor.AsInteger()) {
                    case 2: ParceladoPor = parcADM; TipoOperacao = opParcelado; break;
                    case 4: ParceladoPor = parcLoja; TipoOperacao = opParcelado; break;
                    case 8: ParceladoPor = parcNenhum; TipoOperacao = opPreDatado; break;
                    case 16: ParceladoPor = parcNenhum; TipoOperacao = opOutras; break;
                    default: ParceladoPor = parcNenhum; TipoOperacao = opAvista; break;
                }
                break;
            case 61: DataPreDatado = valor.AsDate(); break;
            case 67: Confirmar = util::Trim(v) == "1"; break;
            case 68: Finalizacao = v; break;
            case 69:
                NSU = v;
                CodigoPSP = v;
                NFCeSAT.Autorizacao = v;
                break;
            case 70: CodigoAutorizacaoTransacao = v; break;
            case 72: DataHoraTransacaoHost = valor.AsTimeStampSQL(); break;
            case 73: Desconto = info.AsFloat(); break;
            case 74: Saque = info.AsFloat(); break;
            case 75:
                CodigoBandeiraPadrao = v;
                if (NFCeSAT.Bandeira.empty()) NFCeSAT.Bandeira = v;
                break;
            case 77:
            case 78: TaxaServico += info.AsFloat(); break;
            // The date comes in 87 and the time in 115. A TDateTime counts days with the time as a
            // fraction, so adding the parts works in either order.
            case 87: DataHoraTransacaoCancelada += valor.AsDate(); break;
            case 88: NSUTransacaoCancelada = v; break;
            case 96: ValorOriginal = info.AsFloat(); break;
            case 115: DataHoraTransacaoCancelada += valor.AsTime(); break;
            case 192: Digitado = valor.AsInteger() == 1 || valor.AsInteger() == 256; break;
            case 194: NFCeSAT.DataExpiracao = v; break;
            case 196:
                NomeAdministradora = v;
                NFCeSAT.Bandeira = v;
                break;
            case 7992: NFCeSAT.DonoCartao = v; break;
            case 8055: QRCode = v; break;
            case 48910: DataHoraTransacaoComprovante = valor.AsTimeStampSQL(); break;
            default: ProcessarTipoInterno(linha); break;
        }
    }
    // Takes the first card number that is not empty, in the order 193, 8002, 200.
    std::string pan = texto(193);
    if (pan.empty()) pan = texto(8002);
    if (pan.empty()) pan = texto(200);
    SetPAN(pan);

    // Receipts.
    std::string vias = util::Trim(texto(244));
    // A blank 244 means both copies.
    if (vias.empty()) vias = "3";
    const bool viaCliente = vias == "1" || vias == "3";
    const std::string lojista = texto(83);
    // A shop receipt in 83 is kept even when 244 asks only for the customer copy.
    const bool viaLoja = vias == "2" || vias == "3" || !util::Trim(lojista).empty();
    const std::string completo = texto(82);
    // Without a text of its own in 83, the shop copy is the full receipt of 82.
    ImagemComprovante2aVia = viaLoja ? DividirLinhas(!util::Trim(lojista).empty() ? lojista : completo)
                                     : std::vector<std::string>();
    if (viaCliente) {
        const std::string reduzida = texto(85), cheia = texto(84);
        // Tries the preferred customer copy, then the other kind, then the full receipt, passing
        // over those that are blank.
        std::string c = ViaClienteReduzida ? reduzida : cheia;
        if (util::Trim(c).empty()) c = ViaClienteReduzida ? cheia : reduzida;
        if (util::Trim(c).empty()) c = completo;
        ImagemComprovante1aVia = DividirLinhas(c);
    } else ImagemComprovante1aVia.clear();
    QtdLinhasComprovante = static_cast<int>(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));

    // Instalments.
    Parcelas.clear();
    QtdParcelas = TOrviTEFLinhaInformacao(texto(60)).AsInteger();
    if (QtdParcelas > 0) {
        TDateTime vencimento = TOrviTEFLinhaInformacao(texto(61)).AsDate();
        // Without a first due date, it is 30 days after the local transaction date; floor removes
        // the time of day.
        if (vencimento == 0) vencimento = std::floor(DataHoraTransacaoLocal) + 30;
        double regular = Conteudo.LeInformacao(80, 0).AsFloat();
        // Without amounts from the library, the total is divided evenly: 100.00 in 3 gives 33.33.
        if (regular == 0) regular = ArredondarCentavos(ValorTotal / QtdParcelas);
        double primeira = Conteudo.LeInformacao(79, 0).AsFloat();
        if (primeira == 0) primeira = regular;
        std::int64_t saldo = Fixo(ValorTotal);
        for (int n = 1; n <= QtdParcelas; ++n) {
            // The last instalment takes the balance, so the sum equals the total: 33.33, 33.33 and
            // 33.34 for 100.00. With a single instalment that is the whole total, whatever 79 and
            // 80 say.
            const std::int64_t v = n == QtdParcelas ? saldo : Fixo(n == 1 ? primeira : regular);
            TOrviTEFRespParcela p;
            p.Vencimento = vencimento;
            p.Valor = DeFixo(v);
            p.NSUParcela = NSU;
            Parcelas.push_back(p);
            vencimento += 30;
            saldo -= v;
        }
    }
    // Field 61 also gives the first due date of ordinary instalments, so it stays as the predated
    // date only for that kind of operation. The kind is certain only after the loop.
    if (TipoOperacao != opPreDatado) DataPreDatado = 0;
    // A response with a QR code needs confirmation even if 67 did not ask for it.
    Confirmar = Confirmar || !QRCode.empty();
    // The return code must be present and zero; the presence test keeps an absent code from
    // passing as zero.
    Sucesso = TOrviTEFLinhaInformacao(texto(0)).AsInteger() == 0 && !texto(0).empty();
    if (Conteudo.LeInformacao(0, 0).AsString().empty()) Sucesso = false;
    if (!Sucesso) {
        // On failure the result message of 116 comes first and 66 is the fallback; on success only
        // 66 is used.
        TextoEspecialOperador = texto(116);
        if (util::Trim(TextoEspecialOperador).empty()) TextoEspecialOperador = texto(66);
    } else TextoEspecialOperador = texto(66);
    // For this card and network the NSU fills an empty authorisation, which FaltasDaAprovacao
    // would otherwise report as missing.
    if (CodigoAutorizacaoTransacao.empty() && util::UpperCase(Instituicao) == "BANRICOMPRAS" &&
        util::UpperCase(Rede) == "VERO")
        CodigoAutorizacaoTransacao = NSU;
    if (!util::Trim(TextoEspecialOperador).empty()) {
        // Removes one leading carriage return. The index is valid because the trimmed text was
        // found not empty.
        if (TextoEspecialOperador[0] == '\r') TextoEspecialOperador.erase(0, 1);
    } else TextoEspecialOperador = "TRANSACAO FINALIZADA";
}

// ---- the client ----

TOrviTEFDPayGoWeb::TOrviTEFDPayGoWeb(TOrviTEFD* owner)
    : TOrviTEFDClass(owner), fsPGWebAPI(std::make_unique<TOrviTEFPGWebAPI>()) {
    // The paths are empty because no files are exchanged with this client.
    Configurar(gpPayGoWeb, "PayGoWeb", "", "", "", "", "");
    SetResp(std::make_unique<TOrviTEFDRespPayGoWeb>());
    TOrviTEFPGWebAPI& api = *fsPGWebAPI;
    // The callbacks capture this object, which owns the library wrapper.
    api.OnGravarLog = [this](const std::string& linha, bool& tratado) {
        GravaLog(linha);
        tratado = true;
    };
    api.OnExibeQRCode = [this](const std::string& dados) { Owner().DoExibeQRCode(dados); };
    api.OnAvaliarTransacaoPendente = [this](std::uint32_t& status, const std::string& a, const std::string& b,
                                            const std::string& c, const std::string& d, const std::string& e) {
        AvaliarPendenteNaBiblioteca(status, a, b, c, d, e);
    };
    api.Relogio = [this] { return Owner().Agora(); };
    api.Dormir = [this](int ms) {
        // Without a sleep function from the host, the call returns at once.
        if (Owner().Dormir) Owner().Dormir(ms);
    };
}

TOrviTEFDPayGoWeb::~TOrviTEFDPayGoWeb() = default;

std::unique_ptr<TOrviTEFDResp> TOrviTEFDPayGoWeb::NovaResposta() const {
    return std::make_unique<TOrviTEFDRespPayGoWeb>();
}

// Copies the owner's settings to the wrapper, starts the library and settles what an earlier run
// left. Once this has succeeded, later calls return at once and do not copy changed settings.
void TOrviTEFDPayGoWeb::Inicializar() {
    if (fInicializado) return;
    TOrviTEFD& o = Owner();
    TOrviTEFPGWebAPI& api = *fsPGWebAPI;
    api.SetSoftwareHouse(o.Identificacao.SoftwareHouse());
    api.SetNomeAplicacao(o.Identificacao.NomeAplicacao());
    api.SetVersaoAplicacao(o.Identificacao.VersaoAplicacao());
    api.SuportaDesconto = o.SuportaDesconto;
    api.SuportaSaque = o.SuportaSaque;
    api.ImprimeViaClienteReduzida = o.ImprimirViaClienteReduzida;
    try {
        api.SetInicializada(true);
    } catch (...) {
        // A library found too old (or failing after its start) is not left
        // running for a second attempt to take without the checks.
        try {
            // An error from this shutdown is swallowed so that the original one reaches the
            // caller.
            api.SetInicializada(false);
        } catch (const std::exception&) {
        }
        throw;
    }
    GravaLog(Name + " Inicializado PayGoWeb");
    ResolverEnviosDevidos();  // a confirmation a killed run left due goes again
    VerificarTransacoesPendentesClass(true);
    // Set only after the pending work is done, so an exception there makes the next call go
    // through the whole sequence again.
    fInicializado = true;
}

void TOrviTEFDPayGoWeb::DesInicializar() {
    fsPGWebAPI->SetInicializada(false);
    TOrviTEFDClass::DesInicializar();
}

void TOrviTEFDPayGoWeb::AtivarGP() { throw EOrviTEFDErro("AtivarGP não se aplica a " + Name); }

// Opens the library transaction and prepares Req() and Resp() for it. ExecutarTransacaoTEF must
// follow to run it.
void TOrviTEFDPayGoWeb::FazerRequisicao(std::uint16_t operacao, const std::string& header,
                                        const TOrviTEFParametros* parametros, int moeda, const std::string& documento,
                                        double valor) {
    GravaLog("FazerRequisicao: Oper:" + PWOPERToString(operacao) + ", Header:" + header +
             ", Valor:" + sys::FormatFloat("0.00", valor) + ", Documento:" + documento);
    // With several cards in one sale, the earlier payments are confirmed before a new one opens.
    if (TransacaoDePagamento(header) && Owner().MultiplosCartoes()) ConfirmarTransacoesAnteriores();
    Req().SetHeader(header);
    Req().SetDocumentoVinculado(documento);
    Req().SetValorTotal(valor);
    TOrviTEFParametros lista;
    if (valor > 0) {
        // The exponent 2 goes with the amount in cents: 12.34 is sent as "1234". A zero amount
        // sends neither total nor currency.
        lista.SetValueInfo(PWINFO_CURREXP, "2");
        lista.SetValueInfo(PWINFO_TOTAMNT, Centavos(valor));
        lista.SetValueInfo(PWINFO_CURRENCY, MoedaISO(moeda));
    }
    if (!documento.empty()) lista.SetValueInfo(PWINFO_FISCALREF, util::Trim(documento));
    if (parametros)
        for (const auto& [k, v] : parametros->Pares())
            lista.SetValueInfo(static_cast<std::uint16_t>(sys::StrToIntDef(k, 0)), v);
    fsPGWebAPI->IniciarTransacao(operacao, &lista);
    // Cleared only after the library accepted the start, so a failure there leaves the former
    // response intact. The control lines must be written after the clearing.
    Resp().Clear();
    ++fpIDSeq;
    Req().SetID(fpIDSeq);
    // Without a document, the sequence number takes its place in 899-102, so the copy still has a
    // reference.
    const std::string doc = documento.empty() ? sys::IntToStr(fpIDSeq) : documento;
    Resp().Conteudo.GravaInformacao(899, 100, header);
    Resp().Conteudo.GravaInformacao(899, 101, sys::IntToStr(fpIDSeq));
    Resp().Conteudo.GravaInformacao(899, 102, doc);
    Resp().TipoGP = gpPayGoWeb;
}

bool TOrviTEFDPayGoWeb::ExecutarTransacaoTEF() {
    bool ok = false;
    try {
        ok = fsPGWebAPI->ExecutarTransacao();
    } catch (...) {
        // The data is copied on an exception too, so that Resp() describes the failed attempt and
        // not an empty transaction.
        DadosDaTransacaoToResp();
        throw;
    }
    DadosDaTransacaoToResp();
    return ok;
}

void TOrviTEFDPayGoWeb::DadosDaTransacaoToResp() {
    TOrviTEFParametros& dados = fsPGWebAPI->DadosDaTransacao();
    // The library is asked only when the wrapper holds no data yet.
    if (dados.Pares().empty()) fsPGWebAPI->ObterDadosDaTransacao();
    for (const auto& [k, v] : dados.Pares()) {
        int codigo = -1;
        // Keys that are not a number from zero up have no line code and are skipped.
        if (!sys::TryStrToInt(util::Trim(k), codigo) || codigo < 0) continue;
        Resp().Conteudo.GravaInformacao(codigo, 0, v);
    }
    // Must be set before the parse, which uses it to choose the customer receipt.
    Resp().ViaClienteReduzida = Owner().ImprimirViaClienteReduzida;
    Resp().ConteudoToProperty();
}

void TOrviTEFDPayGoWeb::ATV() {
    FazerRequisicao(OperacaoATV, "ATV", nullptr, 0, "", 0);
    if (ExecutarTransacaoTEF()) ProcessarResposta();
}

bool TOrviTEFDPayGoWeb::ADM() {
    FazerRequisicao(OperacaoADM, "ADM", nullptr, 0, "", 0);
    const bool ok = ExecutarTransacaoTEF();
    if (ok) ProcessarResposta();
    return ok;
}

bool TOrviTEFDPayGoWeb::CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                            int moeda) {
    // A zero amount skips the check and is left out of the request.
    if (valor != 0) VerificarValorTransacao(valor);
    FazerRequisicao(OperacaoCRT, "CRT", nullptr, moeda, documentoVinculado, valor);
    if (!ExecutarTransacaoTEF()) return false;
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDPayGoWeb::CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                            const std::string&, char, const std::string&, TDateTime, const std::string&,
                            const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&) {
    if (valor != 0) VerificarValorTransacao(valor);
    // Only the amount and the document are sent; the cheque data in the unnamed parameters is not
    // used.
    FazerRequisicao(OperacaoCHQ, "CHQ", nullptr, 0, documentoVinculado, valor);
    if (!ExecutarTransacaoTEF()) return false;
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDPayGoWeb::PRE(double valor, const std::string& documentoVinculado, int moeda) {
    FazerRequisicao(OperacaoPRE, "PRE", nullptr, moeda, documentoVinculado, valor);
    const bool ok = ExecutarTransacaoTEF();
    // A pre-authorisation is processed as a plain response, not recorded as a payment of the sale.
    if (ok) ProcessarResposta();
    return ok;
}

bool TOrviTEFDPayGoWeb::CNC() {
    const TOrviTEFDResp& r = Resp();
    // The network and NSU are passed as references into Resp(), which FazerRequisicao clears. The
    // called method must therefore put them in its parameter list before making the request.
    return CNC(r.Rede, r.NSU, r.DataHoraTransacaoLocal, r.ValorTotal, r.CodigoAutorizacaoTransacao);
}

bool TOrviTEFDPayGoWeb::CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao,
                            double valor, const std::string& codigoAutorizacaoTransacao) {
    TOrviTEFParametros p;
    p.SetValueInfo(PWINFO_AUTHSYST, rede);
    p.SetValueInfo(PWINFO_TRNORIGNSU, nsu);
    p.SetValueInfo(PWINFO_TRNORIGDATE, sys::FormatDateTime("ddmmyy", dataHoraTransacao));
    p.SetValueInfo(PWINFO_TRNORIGTIME, sys::FormatDateTime("hhnnss", dataHoraTransacao));
    p.SetValueInfo(PWINFO_TRNORIGAMNT, Centavos(valor));
    // The same code is sent under both authorisation keys, and under neither when it is empty.
    if (!codigoAutorizacaoTransacao.empty()) {
        p.SetValueInfo(PWINFO_TRNORIGAUTH, codigoAutorizacaoTransacao);
        p.SetValueInfo(PWINFO_TRNORIGAUTHCODE, codigoAutorizacaoTransacao);
    }
    TOrviTEFDResp& r = Resp();
    // The extra references are added only if Resp() still holds the very transaction being
    // cancelled. Amounts are compared within half a cent because they are doubles.
    if (r.Rede == rede && r.NSU == nsu && std::abs(r.ValorTotal - valor) < 0.005 &&
        r.DataHoraTransacaoLocal == dataHoraTransacao) {
        p.SetValueInfo(PWINFO_TRNORIGLOCREF, r.Finalizacao);
        p.SetValueInfo(PWINFO_TRNORIGREQNUM, sys::IntToStr(r.NumeroLoteTransacao));
        for (std::uint16_t c : {PWINFO_CARDTYPE, PWINFO_VIRTMERCH, PWINFO_AUTMERCHID, PWINFO_FINTYPE}) {
            const std::string v = util::Trim(DesescaparTexto(r.Conteudo.LeInformacao(c, 0).AsString()));
            if (!v.empty()) p.SetValueInfo(c, v);
        }
    }
    // From here Resp() is the response to the cancellation; the original's fields are already in
    // the parameter list.
    FazerRequisicao(OperacaoCNC, "CNC", &p, 0, "", valor);
    const bool ok = ExecutarTransacaoTEF();
    if (ok) ProcessarResposta();
    return ok;
}

void TOrviTEFDPayGoWeb::CNF() {
    // A response that asked for no confirmation is neither confirmed nor, in NCN below, undone.
    if (Resp().Confirmar) TOrviTEFDClass::CNF();
}

void TOrviTEFDPayGoWeb::NCN() {
    if (Resp().Confirmar) TOrviTEFDClass::NCN();
}

void TOrviTEFDPayGoWeb::Finalizar(std::uint32_t status, const std::string& rede, const std::string& nsu,
                                  const std::string& finalizacao) {
    const TOrviTEFDResp& r = Resp();
    // The batch number and establishment come from Resp(), not from the arguments, so Resp() must
    // hold the transaction being finalised.
    fsPGWebAPI->FinalizarTransacao(status, sys::IntToStr(r.NumeroLoteTransacao), finalizacao, nsu, r.Estabelecimento,
                                   rede);
}

void TOrviTEFDPayGoWeb::CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
                            const std::string&) {
    Finalizar(PWCNF_CNF_AUTO, rede, nsu, finalizacao);
}

void TOrviTEFDPayGoWeb::NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double,
                            const std::string&) {
    Finalizar(PWCNF_REV_FISC_AUT, rede, nsu, finalizacao);
}

// Letters stand for codes: "F" becomes 7 and takes exactly 11 characters, "X" becomes 3 with 8 to
// 9, "J" becomes 13 with 14. Other text must be a code from 1 to 14; "abc" becomes 0 and gives
// false.
bool TOrviTEFDPayGoWeb::LimitesCDP(const std::string& entidade, int& codigo, int& minimo, int& maximo) {
    const std::string e = util::Trim(entidade);
    codigo = e == "F" ? 7 : e == "X" ? 3 : e == "J" ? 13 : sys::StrToIntDef(e, 0);
    switch (codigo) {
        case 1: case 2: minimo = maximo = 2; return true;
        case 3: case 4: minimo = 8; maximo = 9; return true;
        case 5: case 6: minimo = 10; maximo = 11; return true;
        case 7: case 8: minimo = maximo = 11; return true;
        case 9: case 10: minimo = 5; maximo = 11; return true;
        case 11: minimo = maximo = 4; return true;
        case 12: minimo = 3; maximo = 5; return true;
        case 13: case 14: minimo = maximo = 14; return true;
        default: return false;
    }
}

bool TOrviTEFDPayGoWeb::CDP(const std::string& entidadeCliente, std::string& resposta) {
    int codigo = 0, minimo = 0, maximo = 0;
    // An unsupported kind throws, so a false result means only that nothing was captured.
    if (!LimitesCDP(entidadeCliente, codigo, minimo, maximo))
        throw EOrviTEFDErro("Captura Tipo: " + entidadeCliente + " não suportada por: TOrviTEFDPayGoWeb");
    resposta = fsPGWebAPI->ObterDadoPinPad(codigo, minimo, maximo, 30);
    return !resposta.empty();
}

void TOrviTEFDPayGoWeb::ExibirMensagemPinPad(const std::string& msgPinPad) {
    fsPGWebAPI->ExibirMensagemPinPad(msgPinPad);
}

// Names what an approval lacks, or returns an empty text when it is complete. Without NSU and
// amount the list reads "NSU, valor"; the amount is required only when one was requested.
std::string TOrviTEFDPayGoWeb::FaltasDaAprovacao(double valor) {
    TOrviTEFArquivo& c = Resp().Conteudo;
    std::vector<std::string> faltas;
    if (util::Trim(c.LeInformacao(0, 0).AsString()).empty()) faltas.push_back("código de retorno");
    if (util::Trim(Resp().NSU).empty()) faltas.push_back("NSU");
    if (util::Trim(Resp().CodigoAutorizacaoTransacao).empty()) faltas.push_back("autorização");
    if (valor > 0 && util::Trim(c.LeInformacao(PWINFO_TOTAMNT, 0).AsString()).empty()) faltas.push_back("valor");
    std::string texto;
    for (const auto& f : faltas) texto += (texto.empty() ? "" : ", ") + f;
    return texto.empty() ? std::string() : "Resposta do " + Name + " sem " + texto + ".";
}

void TOrviTEFDPayGoWeb::AvaliarPendenteNaBiblioteca(std::uint32_t& status, const std::string&, const std::string&,
                                                    const std::string& pszExtRef, const std::string&,
                                                    const std::string& pszAuthSyst) {
    // One the point of sale never recorded (no copy of ours holds it) paid no coupon.
    bool registrada = false;
    for (const std::string& arq : ListarBackups()) {
        // Each copy is read into an object of its own, so that Resp() is not overwritten while the
        // library waits for the decision.
        auto r = NovaResposta();
        try {
            r->LeArquivo(arq);
        } catch (const std::exception&) {
            continue;
        }
        // A blank reference never matches, or it would pair with a copy that has no NSU.
        registrada = registrada || (!util::Trim(pszExtRef).empty() && util::Trim(r->NSU) == util::Trim(pszExtRef));
    }
    // Confirms only when the settings allow it and a copy with this NSU exists; otherwise the
    // transaction is undone. The host's handler below receives the status by reference and can
    // change it.
    status = ConfirmarTransacoesPendentes() && registrada ? PWCNF_CNF_MANU_AUT : PWCNF_REV_MANU_AUT;
    if (!registrada) GravaLog(Name + " Transação pendente sem cópia desta automação: desfeita");
    if (OnAvaliarTransacaoPendente)
        OnAvaliarTransacaoPendente(status, "Transação Pendente.\r\n" + pszAuthSyst + "\r\nNSU: " + pszExtRef, Resp());
}

// Settles every backup copy: sorts them, decides for each whether to confirm or undo, sends the
// decision, deletes the file and finally reports the two groups.
void TOrviTEFDPayGoWeb::VerificarTransacoesPendentesClass(bool) {
    TOrviTEFD& o = Owner();
    o.SetGPAtual(Tipo());
    o.RespostasPendentes().Clear();
    std::vector<std::string> lista = ListarBackups();
    // Undos and unconfirmed payments first (in the reverse of their order),
    // then the others as listed.
    {
        std::vector<std::string> frente, resto;
        // Walks the list backwards, so the front group is newest first, and the rest is turned
        // back afterwards. With B and C unconfirmed, the list A, B, C, D becomes C, B, A, D.
        for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
            auto r = NovaResposta();
            bool primeiro = false;
            try {
                r->LeArquivo(*it);
                const std::string h = r->Conteudo.LeInformacao(899, 100).AsString();
                primeiro = h == "CNC" || h == "ADM" || !r->CNFEnviado();
            } catch (const std::exception&) {
                primeiro = false;
            }
            (primeiro ? frente : resto).push_back(*it);
        }
        std::reverse(resto.begin(), resto.end());
        lista = frente;
        lista.insert(lista.end(), resto.begin(), resto.end());
    }
    TOrviTEFDRespostasPendentes confirmadas, canceladas;
    std::string nsusConfirmadas, nsusCanceladas;
    bool livre = false;
    if (!lista.empty()) {
        try {
            // The printer counts as free unless its state is N, O, P or V. A failed query counts
            // as not free, which leans towards undoing unconfirmed payments.
            livre = std::string("NOPV").find(o.EstadoECF()) == std::string::npos;
        } catch (const std::exception&) {
            livre = false;
        }
        o.SetGPAtual(Tipo());
    }
    for (const std::string& arquivo : lista) {
        if (!ArquivoExiste(arquivo)) continue;
        Resp().LeArquivo(arquivo);
        // A copy that needs no confirmation is simply deleted below.
        if (Resp().Confirmar) {
            TOrviTEFDResp& r = Resp();
            // An unconfirmed payment while the printer still holds its coupon: the coupon
            // did not close, so it is undone unless the host decides otherwise.
            std::uint32_t decisao = ConfirmarTransacoesPendentes() && (livre || r.CNFEnviado()) ? PWCNF_CNF_MANU_AUT
                                                                                                : PWCNF_REV_PWR_AUT;
            // A coupon that closed took this payment: never undone; one cancelled never confirmed.
            if (CopiaDeCupomFechado(r, livre)) decisao = PWCNF_CNF_MANU_AUT;
            else if (r.CupomCancelado() || r.Desfazer()) decisao = PWCNF_REV_PWR_AUT;
            else if (OnAvaliarTransacaoPendente) {
                // The host is asked only when the coupon's own state has not already fixed the
                // decision.
                const std::string msg = "Transação Pendente.\r\n" +
                                        sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DataHoraTransacaoLocal) +
                                        "\r\nR$ " + ValorBR(r.ValorTotal) + "\r\n" + r.Rede + "\r\nNSU: " + r.NSU +
                                        " - Autorização: " + r.CodigoAutorizacaoTransacao;
                OnAvaliarTransacaoPendente(decisao, msg, r);
            }
            // Read after the handler, which may have changed the decision.
            bool confirmada = Confirmacao(decisao);
            // Copied before anything is sent, because CNC() clears Resp() and r refers to it. The
            // NSU and the reported entry below come from this copy.
            auto copia = NovaResposta();
            copia->Assign(r);
            if (!r.CNFEnviado()) {
                // A payment not yet confirmed gets the decision directly, whether it confirms or
                // undoes.
                fsPGWebAPI->FinalizarTransacao(decisao, sys::IntToStr(r.NumeroLoteTransacao), r.Finalizacao, r.NSU,
                                               r.Estabelecimento, r.Rede);
            } else if (!confirmada) {
                // An already confirmed payment can only be reversed by a cancellation transaction.
                // If that is not approved, the payment stands and is reported as confirmed.
                if (!CNC()) confirmada = true;
            }
            const std::string nsu = util::Trim(copia->NSU);
            if (confirmada) {
                if (!nsu.empty()) nsusConfirmadas += nsu + "\r\n";
                confirmadas.Add(std::move(copia));
            } else {
                if (!nsu.empty()) nsusCanceladas += nsu + "\r\n";
                canceladas.Add(std::move(copia));
            }
        }
        // Deleted only after the decision went through, so an exception before this point leaves
        // the copy for the next start.
        ApagarArquivoTEF(arquivo);
    }
    // A handler of the host replaces the message. Without one, the operator is told only if at
    // least one NSU is known.
    if (confirmadas.Count() > 0) {
        if (o.OnDepoisConfirmarTransacoes) o.OnDepoisConfirmarTransacoes(confirmadas);
        else if (!nsusConfirmadas.empty())
            o.DoExibeMsg(opmOK,
                         "Transação TEF Confirmada.\r\nFavor reimprimir último Comprovante.\r\n" + nsusConfirmadas);
    }
    if (canceladas.Count() > 0) {
        if (o.OnDepoisCancelarTransacoes) o.OnDepoisCancelarTransacoes(canceladas);
        else if (!nsusCanceladas.empty()) o.DoExibeMsg(opmOK, "Transação TEF Cancelada.\r\n" + nsusCanceladas);
    }
}

}  // namespace devices::tef
