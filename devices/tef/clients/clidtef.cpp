// The CliDTEF client over DPOSDRV.DLL.
#include <cmath>
#include <cstring>

#include <platform/lib/library.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

using FnTexto3 = int(const char*, const char*, char*);
// Runs card, cheque, QR code and administrative operations through a library whose functions are
// bound by name into this table. Inicializar must come first, since it loads the table and starts
// the library; the private ExecutarTransacao then makes one library call, picks up the receipt
// file and, for a payment, has MontarResposta turn receipt and logs into response lines.
// Administrative operations are closed at once, while payments stay open until CNF or NCN reaches
// the library. The table f and the response from Resp() are the state these steps share.
struct TOrviTEFDCliDTEF::TFuncoes {
    explicit TFuncoes(const std::string& pasta) : lib(kBiblioteca, pasta) {}
    platform::lib::TOrviLibrary lib;
    int (*IdentificacaoAutomacaoComercial)(const char*, const char*, const char*) = nullptr;
    int (*TransacaoResgatePremio)(const char*, char*) = nullptr;
    int (*TransacaoRecargaCelular)(const char16_t*, const char16_t*, char*) = nullptr;
    int (*TransacaoCheque)(const char*, const char*, char*, const char*, const char*, const char*, const char*) = nullptr;
    FnTexto3* TransacaoCartaoCredito = nullptr;
    int (*ConfirmaCartaoCredito)(const char*) = nullptr;
    FnTexto3* TransacaoCartaoDebito = nullptr;
    int (*ConfirmaCartaoDebito)(const char*) = nullptr;
    FnTexto3* TransacaoCartaoVoucher = nullptr;
    int (*TransacaoQRCode)(const char*, const char*, char*, const char*) = nullptr;
    int (*ConfirmaCartaoVoucher)(const char*) = nullptr;
    FnTexto3* TransacaoCartaoFrota = nullptr;
    int (*ConfirmaCartaoFrota)(const char*) = nullptr;
    int (*TransacaoCancelamentoPagamento)(char*) = nullptr;
    // Kept as a plain address because no code calls it; it is still bound, so a library lacking
    // this name fails to load.
    void* TransacaoPreAutorizacaoCartaoCredito = nullptr;
    int (*TransacaoConsultaParcelas)(char*) = nullptr;
    int (*TransacaoResumoVendas)(char*) = nullptr;
    int (*TransacaoReimpressaoCupom)() = nullptr;
    int (*ConfirmaCartao)(const char*) = nullptr;
    int (*FinalizaTransacao)() = nullptr;
    int (*ObtemLogUltimaTransacao)(char*) = nullptr;
    int (*InicializaDPOS)() = nullptr;
    int (*FinalizaDPOS)() = nullptr;
    int (*TransacaoEspecial)(int, char*) = nullptr;
    int (*TransacaoCancelamentoPagamentoCompleta)(char*, char*, char*, const char*, const char*) = nullptr;
    // True only once every name has been bound. The methods that reach the library test it along
    // with f, because a failed Carregar leaves the object in place with some pointers still null.
    bool carregadas = false;

    // Looks up one name and casts the address to the type of the pointer passed in. The cast
    // checks nothing, so the signature declared above must match the library's own.
    template <class P>
    void Ligar(P& ponteiro, const char* nome) {
        void* fn = lib.Function(nome);
        if (!fn) throw EOrviTEFDErro("Erro ao carregar a função:" + std::string(nome) + " de: " + kBiblioteca);
        ponteiro = reinterpret_cast<P>(fn);
    }
    // Stops with an exception at the first missing name; carregadas then stays false and a later
    // call binds the whole list again.
    void Carregar() {
        if (carregadas) return;
        Ligar(IdentificacaoAutomacaoComercial, "IdentificacaoAutomacaoComercial");
        Ligar(TransacaoResgatePremio, "TransacaoResgatePremio");
        Ligar(TransacaoRecargaCelular, "TransacaoRecargaCelular");
        Ligar(TransacaoCheque, "TransacaoCheque");
        Ligar(TransacaoCartaoCredito, "TransacaoCartaoCredito");
        Ligar(ConfirmaCartaoCredito, "ConfirmaCartaoCredito");
        Ligar(TransacaoCartaoDebito, "TransacaoCartaoDebito");
        Ligar(ConfirmaCartaoDebito, "ConfirmaCartaoDebito");
        Ligar(TransacaoCartaoVoucher, "TransacaoCartaoVoucher");
        Ligar(TransacaoQRCode, "TransacaoQRCode");
        Ligar(ConfirmaCartaoVoucher, "ConfirmaCartaoVoucher");
        Ligar(TransacaoCartaoFrota, "TransacaoCartaoFrota");
        Ligar(ConfirmaCartaoFrota, "ConfirmaCartaoFrota");
        Ligar(TransacaoCancelamentoPagamento, "TransacaoCancelamentoPagamento");
        Ligar(TransacaoPreAutorizacaoCartaoCredito, "TransacaoPreAutorizacaoCartaoCredito");
        Ligar(TransacaoConsultaParcelas, "TransacaoConsultaParcelas");
        Ligar(TransacaoResumoVendas, "TransacaoResumoVendas");
        Ligar(TransacaoReimpressaoCupom, "TransacaoReimpressaoCupom");
        Ligar(ConfirmaCartao, "ConfirmaCartao");
        Ligar(FinalizaTransacao, "FinalizaTransacao");
        Ligar(ObtemLogUltimaTransacao, "ObtemLogUltimaTransacao");
        Ligar(InicializaDPOS, "InicializaDPOS");
        Ligar(FinalizaDPOS, "FinalizaDPOS");
        Ligar(TransacaoEspecial, "TransacaoEspecial");
        Ligar(TransacaoCancelamentoPagamentoCompleta, "TransacaoCancelamentoPagamentoCompleta");
        carregadas = true;
    }
};

TOrviTEFDCliDTEF::TOrviTEFDCliDTEF(TOrviTEFD* owner) : TOrviTEFDClassDireta(owner) {
    Configurar(gpCliDTEF, "CliDTEF", "", "", "", "", "");
    SetResp(std::make_unique<TOrviTEFDRespCliDTEF>());
}

TOrviTEFDCliDTEF::~TOrviTEFDCliDTEF() = default;

std::unique_ptr<TOrviTEFDResp> TOrviTEFDCliDTEF::NovaResposta() const {
    return std::make_unique<TOrviTEFDRespCliDTEF>();
}

// Drops either decimal mark, so the result does not depend on which one the formatter uses. For
// example 12.5 becomes "12.50", then "1250", then "000000001250", an amount in cents.
std::string TOrviTEFDCliDTEF::TextoValor(double valor) {
    std::string v;
    for (char c : sys::FormatFloat("0.00", valor))
        if (c != ',' && c != '.') v += c;
    return ZerosEsquerda(v, 12).substr(0, 12);
}

// Both events are required up front because the transaction code calls them without testing, and
// calling an empty std::function throws. The functions are bound before InicializaDPOS, and the
// library is started before pending transactions are dealt with, since this class confirms through
// it.
void TOrviTEFDCliDTEF::Inicializar() {
    if (fInicializado) return;
    if (!OnExibeMenu) throw EOrviTEFDErro("Evento \"OnExibeMenu\" não programado");
    if (!OnObtemInformacao) throw EOrviTEFDErro("Evento \"OnObtemInformacao\" não programado");
    if (!f) f = std::make_unique<TFuncoes>(PathDLL);
    f->Carregar();
    f->InicializaDPOS();
    const auto& id = Owner().Identificacao;
    // The names are converted to code page 1252 for the library. The converted strings are
    // temporaries that live until the call returns, so their c_str pointers hold for this call
    // only.
    f->IdentificacaoAutomacaoComercial(sys::Utf8ToCp1252(id.NomeAplicacao()).c_str(),
                                       sys::Utf8ToCp1252(id.VersaoAplicacao()).c_str(), "11");
    fInicializado = true;
    GravaLog(Name + " Inicializado CliDTEF");
    ResolverEnviosDevidos();  // a confirmation a killed run left due goes again
    VerificarTransacoesPendentesClass(true);
}

// The library is told to finish but stays loaded and bound, so a later Inicializar skips the
// binding and goes straight to InicializaDPOS.
void TOrviTEFDCliDTEF::DesInicializar() {
    if (f && f->carregadas) f->FinalizaDPOS();
    fInicializado = false;
    GravaLog(Name + " DesInicializado");
}

void TOrviTEFDCliDTEF::AtivarGP() { throw EOrviTEFDErro("CliDTEF não pode ser ativado localmente"); }

// Type 0 means the header decides: "CRT" and "ADM" ask the user for the type. Any other header
// keeps 0, which the switch below turns into an error.
bool TOrviTEFDCliDTEF::ExecutarTransacao(const std::string& header, double valor) {
    return ExecutarTransacao(0, header, "", valor) == 0;
}

// Returns 0 when the operation went through and -1 when the user left the ADM menu; a nonzero code
// from the library becomes an exception. The type selects the library call, and also whether the
// receipt is merely printed or becomes a response.
int TOrviTEFDCliDTEF::ExecutarTransacao(int tipo, const std::string& header, std::string documentoVinculado,
                                        double valor) {
    if (AguardandoResposta()) throw EOrviTEFDErro("Requisição anterior não concluida");
    if (!f || !f->carregadas) throw EOrviTEFDGPNaoInicializado("Gerenciador Padrão: " + Name + " não foi inicializado");
    TOrviTEFD& o = Owner();
    if (header == "CRT") {
        // Starts at -1 so that a handler that leaves the value alone counts as no choice.
        int item = -1;
        OnObtemInformacao(item);
        if (item < 1) throw EOrviTEFDErro("Tipo de cartão não informado");
        tipo = item;
    } else if (header == "ADM") {
        const std::vector<std::string> opcoes = {"Cancelamento",       "Consulta de Parcelas", "Reimpressão",
                                                 "Resumo das Vendas",  "Resgate de Prêmios",   "Recarga de Celular",
                                                 "Cancelamento via Qr Code"};
        // Runs parallel to opcoes: position 2, "Reimpressão", gives type 7. A new menu entry needs
        // its type at the same position here.
        const int tipos[] = {6, 9, 7, 8, 11, 12, 14};
        tipo = 0;
        for (;;) {
            int item = -1;
            bool voltar = false;
            OnExibeMenu("Selecione a operação desejada", opcoes, item, voltar);
            // Going back with item 30 leaves quietly with -1; going back with any other item shows
            // the menu again. Without voltar, an item outside the list leaves the type at 0 and
            // ends in the exception below.
            if (voltar) {
                if (item == 30) return -1;
                continue;
            }
            if (item >= 0 && item < static_cast<int>(opcoes.size())) tipo = tipos[item];
            break;
        }
        if (tipo == 0) throw EOrviTEFDErro("Retorno DTEF -> -1");
    }
    const TDateTime agora = o.Agora();
    const std::string data = sys::FormatDateTime("yyyymmdd", agora), hora = sys::FormatDateTime("hhnnss", agora);
    fDocumentosProcessados.clear();
    GravaLog("*** IniciaFuncaoDPOS. Modalidade: " + header + " Valor: " + TextoValor(valor) +
             " Documento: " + documentoVinculado + " Data: " + data + " Hora: " + hora);
    const std::string valorTexto = TextoValor(valor);
    const std::string documento = ZerosEsquerda(documentoVinculado, 6);
    char controle[16] = {};
    std::snprintf(controle, sizeof controle, "%s", hora.c_str());
    // These types have no later CNF to close them, so fechar does it here. Type 11 is in the ADM
    // menu but not in this set, and it also skips the receipt handling.
    const bool administrativa = tipo == 4 || tipo == 6 || tipo == 7 || tipo == 8 || tipo == 9 || tipo == 12 || tipo == 14;
    auto fechar = [&] {
        if (!administrativa) return;
        f->ConfirmaCartaoCredito(controle);
        f->FinalizaTransacao();
    };
    try {
        int codigo = 0;
        switch (tipo) {
            case 1: codigo = f->TransacaoCartaoCredito(valorTexto.c_str(), documento.c_str(), controle); break;
            case 2: codigo = f->TransacaoCartaoDebito(valorTexto.c_str(), documento.c_str(), controle); break;
            case 3: codigo = f->TransacaoCartaoVoucher(valorTexto.c_str(), documento.c_str(), controle); break;
            case 4: break;
            case 5:
                codigo = f->TransacaoCheque(valorTexto.c_str(), documento.c_str(), controle, "00", "000", "00000000",
                                            "000");
                break;
            case 6: {
                char buffer[64] = {};
                codigo = f->TransacaoCancelamentoPagamento(buffer);
                // At most the first six characters are taken, and strnlen keeps the read inside
                // them even if no terminator was written there.
                std::snprintf(controle, sizeof controle, "%s", util::TrimRight(std::string(buffer, strnlen(buffer, 6))).c_str());
                break;
            }
            case 7: codigo = f->TransacaoReimpressaoCupom(); break;
            case 8: codigo = f->TransacaoResumoVendas(controle); break;
            case 9: codigo = f->TransacaoConsultaParcelas(controle); break;
            case 10: codigo = f->TransacaoCartaoFrota(valorTexto.c_str(), documento.c_str(), controle); break;
            case 11: codigo = f->TransacaoResgatePremio(documento.c_str(), controle); break;
            case 12: codigo = f->TransacaoRecargaCelular(u"00", u"000000000", controle); break;
            case 13: codigo = f->TransacaoQRCode(valorTexto.c_str(), documento.c_str(), controle, ""); break;
            case 14: {
                char a[14] = {}, b[8] = {}, c[9] = {};
                codigo = f->TransacaoCancelamentoPagamentoCompleta(a, b, c, "S", "Q");
                // Only the third buffer is kept: up to eight characters become the control number,
                // and so the name of the receipt file.
                std::snprintf(controle, sizeof controle, "%s", std::string(c, strnlen(c, 8)).c_str());
                break;
            }
            default: codigo = -1; break;
        }
        if (codigo != 0) throw EOrviTEFDErro("Retorno DTEF -> " + sys::IntToStr(codigo));
        // From here the library has accepted the operation. The old response is cleared before the
        // new one is built, and the request number goes up only for operations that got this far.
        if (tipo != 11) {
            Resp().Clear();
            ++fpIDSeq;
            // A payment without a document takes the new request number as its document; the
            // library itself was given the zero-filled empty one.
            if (documentoVinculado.empty()) documentoVinculado = sys::IntToStr(fpIDSeq);
            // Used as a bare prefix for the file names below, so a folder here has to end in its
            // separator.
            const std::string pasta = ArqResp();
            // Reprint and instalment query leave their text under a fixed name, and its absence is
            // accepted: nothing is printed. The other types need the file named after the control
            // number and fail without it.
            if (tipo == 7 || tipo == 9) {
                const std::string ultimo = pasta + "ULTIMO.PRN";
                if (ArquivoExiste(ultimo)) {
                    std::string bytes;
                    LerBytes(ultimo, bytes);
                    ApagarArquivoTEF(ultimo);
                    ImprimirComprovante(DividirLinhas(sys::Cp1252ToUtf8(bytes)), true);
                }
            } else {
                // Control "000123" and terminal "001" give "000123.001".
                const std::string arquivo = pasta + controle + "." + NumeroTerminal;
                std::string bytes;
                if (!LerBytes(arquivo, bytes)) throw EOrviTEFArquivo("Arquivo: " + arquivo + " não encontrado");
                const std::vector<std::string> recibo = DividirLinhas(sys::Cp1252ToUtf8(bytes));
                if (administrativa) {
                    ImprimirComprovante(recibo, true);
                    ApagarArquivoTEF(arquivo);
                } else {
                    // One byte larger than the 258 characters read back, so zero filling leaves a
                    // terminator after a full log.
                    char l[259] = {}, e[259] = {};
                    f->ObtemLogUltimaTransacao(l);
                    // The buffer works both ways: the keyword placed in it asks for the extended
                    // log, which then overwrites it.
                    std::snprintf(e, sizeof e, "%s", "LOGESTENDIDO");
                    f->ObtemLogUltimaTransacao(e);
                    const std::string log = util::TrimRight(sys::Cp1252ToUtf8(std::string(l, strnlen(l, 258))));
                    const std::string est = util::TrimRight(sys::Cp1252ToUtf8(std::string(e, strnlen(e, 258))));
                    TOrviTEFArquivo linhas;
                    for (const auto& x : MontarResposta(controle, recibo, log, est)) linhas.AdicionarLinha(x);
                    TOrviTEFArquivo& c = Resp().Conteudo;
                    // Replaces the whole content, so the 899 lines have to be added after it, and
                    // ConteudoToProperty has to run after them to see them.
                    c = linhas;
                    c.GravaInformacao(899, 100, header);
                    c.GravaInformacao(899, 101, sys::IntToStr(fpIDSeq));
                    c.GravaInformacao(899, 102, documentoVinculado);
                    // Value in whole cents. Rounding matters because 0.29 * 100 is slightly below
                    // 29 in binary floating point and plain truncation would give 28.
                    c.GravaInformacao(899, 103, sys::IntToStr(static_cast<std::int64_t>(std::llround(valor * 100))));
                    c.GravaInformacao(899, 104, sys::IntToStr(tipo));
                    c.GravaInformacao(899, 130, "IMPRIMINDO...");
                    Resp().TipoGP = gpCliDTEF;
                    Resp().ConteudoToProperty();
                    // The library's receipt may hold the card in full; the
                    // response (masked in its backup copy) keeps it from here.
                    ApagarArquivoQuieto(arquivo);
                }
            }
        }
        fechar();
        return codigo;
    } catch (...) {
        // The administrative closing calls are made on failure as well. An exception from them is
        // swallowed here so that the caller receives the first error.
        try {
            fechar();
        } catch (...) {
        }
        throw;
    }
}

// Works only on its arguments: fixed positions are cut from the two logs and written as "key =
// value" lines. Fields that come out empty get no line.
std::vector<std::string> TOrviTEFDCliDTEF::MontarResposta(const std::string& controle,
                                                          const std::vector<std::string>& recibo,
                                                          const std::string& log, const std::string& logEstendido) {
    std::vector<std::string> via1, via2;
    bool primeira = true;
    for (const auto& l : recibo) {
        (primeira ? via1 : via2).push_back(l);
        if (primeira && l.find("NSU D-TEF") != std::string::npos) primeira = false;
    }
    auto L = [&](long p, long n) { return util::Copy(log, p, n); };
    auto E = [&](long p, long n) { return util::Copy(logEstendido, p, n); };
    const std::string modo = L(11, 3);
    // Kept when the mode in the log matches no entry of the table.
    std::string codigo = "99", texto = "Outros Cartões";
    const std::pair<const char*, std::pair<const char*, const char*>> modos[] = {
        {"CHQ", {"00", "Cheque"}},           {"CDB", {"01", "Cartão de Débito"}}, {"CCR", {"02", "Cartão de Crédito"}},
        {"CCV", {"03", "Cartão tipo Voucher"}}, {"CEL", {"04", "Recarga Celular"}}, {"QRC", {"05", "QR Code"}},
        {"CCD", {"06", "Crediário"}},        {"CPR", {"07", "Private Label"}}};
    for (const auto& [m, ct] : modos)
        if (modo == m) {
            codigo = ct.first;
            texto = ct.second;
        }
    const std::string parc = L(112, 2);
    // Appended to the payment code in 100-000: "CCR" with "PS" gives "0202". An unknown mark adds
    // nothing, leaving just the two-digit code.
    const std::string parcela = parc == "AV" ? "00" : parc == "PD" ? "01" : parc == "PS" ? "02" : parc == "PC" ? "03" : "";
    // Joins the lines with CR LF and escapes the result, so that a whole copy fits in one response
    // line.
    auto junta = [](const std::vector<std::string>& v) {
        std::string t;
        for (std::size_t i = 0; i < v.size(); ++i) t += (i ? "\r\n" : "") + v[i];
        return EscaparTexto(t);
    };
    std::vector<std::string> r;
    auto add = [&](const std::string& chave, const std::string& valor) {
        if (!valor.empty()) r.push_back(chave + " = " + EscaparTexto(valor));
    };
    // For text that junta has already escaped; passing it through add would escape it twice.
    auto addEscapado = [&](const std::string& chave, const std::string& valor) {
        if (!valor.empty()) r.push_back(chave + " = " + valor);
    };
    add("134-000", controle);
    add("100-000", codigo + parcela);
    add("101-000", texto);
    add("102-000", "T.E.F.");
    // Puts the date parts in sortable order: "05032024101530" from position 14 becomes
    // "20240305101530".
    add("105-000", L(18, 4) + L(16, 2) + L(14, 2) + L(22, 6));
    addEscapado("121-000", junta(via1));
    addEscapado("122-000", junta(via2));
    // For phone recharge the pieces at 14 and 22 are also written as fields of their own, beside
    // the joined value in 105-000.
    if (codigo == "04") {
        add("123-000", util::Trim(L(14, 8)));
        add("124-000", util::Trim(L(22, 6)));
        add("125-000", util::Trim(L(47, 12)));
        add("126-000", util::Trim(L(62, 12)));
        add("127-000", util::Trim(L(74, 5)));
        add("128-000", util::Trim(L(81, 40)));
    }
    if (codigo == "01") {
        // Blank or non-numeric text counts as 0, and a zero amount writes no line. The discount
        // below follows the same rule.
        const std::int64_t saque = sys::StrToInt64Def(util::Trim(L(215, 12)), 0);
        if (saque > 0) add("130-000", sys::IntToStr(saque));
    }
    // The position of this field depends on the payment kind: 50 for "06" and 60 for the three
    // card kinds. Other kinds get no 131-000 line.
    if (codigo == "06") add("131-000", L(50, 2));
    else if (codigo == "01" || codigo == "02" || codigo == "03") add("131-000", L(60, 2));
    add("132-000", E(75, 4));
    add("133-000", codigo == "05" ? L(147, 6) : L(167, 6));
    const std::int64_t desconto = sys::StrToInt64Def(util::Trim(E(51, 12)), 0);
    if (desconto > 0) add("135-000", sys::IntToStr(desconto));
    add("140-000", E(120, 14));
    return r;
}

// ExecutarTransacao has already closed the administrative types, so "0" is passed as the network
// to make FinalizarTransacaoDPOS return before any confirmation. Leaving the menu gives false.
bool TOrviTEFDCliDTEF::ADM() {
    if (ExecutarTransacao(0, "ADM", "", 0) != 0) return false;
    FinalizarTransacaoDPOS("0", true, "", "");
    return true;
}

bool TOrviTEFDCliDTEF::CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                           int) {
    VerificarValorTransacao(valor);
    ExecutarTransacao(0, "CRT", documentoVinculado, valor);
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

// Passes type 5 directly, so no card type is asked for. The cheque details in the unnamed
// parameters are not used, and the library receives fixed zero strings in their place.
bool TOrviTEFDCliDTEF::CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                           const std::string&, char, const std::string&, TDateTime, const std::string&,
                           const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&, const std::string&) {
    VerificarValorTransacao(valor);
    ExecutarTransacao(5, "CHQ", documentoVinculado, valor);
    ProcessarRespostaPagamento(indiceFPG_ECF, valor);
    return true;
}

// The transaction is finished only when fewer than two pending responses are still unconfirmed.
// With two open, this call confirms its own payment and leaves the finish to a later one; with one
// open, it confirms and finishes.
void TOrviTEFDCliDTEF::CNF(const std::string& rede, const std::string& nsu, const std::string&,
                           const std::string& documentoVinculado) {
    TOrviTEFDRespostasPendentes& p = Owner().RespostasPendentes();
    int abertas = 0;
    for (int i = 0; i < p.Count(); ++i) abertas += !p[i].CNFEnviado();
    FinalizarTransacaoDPOS(rede, abertas < 2, documentoVinculado, nsu);
}

bool TOrviTEFDCliDTEF::CNC(const std::string& rede, const std::string& nsu, TDateTime, double, const std::string&) {
    FinalizarTransacaoDPOS(rede, true, "", nsu);
    return true;
}

// Finishes at the library with no confirmation call before it. Does nothing while the functions
// are not bound.
void TOrviTEFDCliDTEF::NCN() {
    if (f && f->carregadas) f->FinalizaTransacao();
}

void TOrviTEFDCliDTEF::FinalizarTransacaoDPOS(const std::string& rede, bool confirma,
                                              const std::string& documentoVinculado, const std::string& nsu) {
    if (!f || !f->carregadas) throw EOrviTEFDGPNaoInicializado("Gerenciador Padrão: " + Name + " não foi inicializado");
    // The card type is asked for again here, as it is not carried over from the request; it
    // selects the confirmation function, which must suit the kind of payment made. A handler that
    // leaves it at 0 gets the general ConfirmaCartao.
    int tipo = 0;
    OnObtemInformacao(tipo);
    if (tipo < 0) tipo = -1;
    // The document is recorded and logged before the test on the network, so this also happens for
    // calls that return there.
    fDocumentosProcessados += documentoVinculado + "|";
    const TDateTime agora = Owner().Agora();
    GravaLog("*** FinalizaTransacaoDPOS. Confirma: " + std::string(confirma ? "SIM" : "NAO") + " Documento: " +
             documentoVinculado + " Data: " + sys::FormatDateTime("yyyymmdd", agora) +
             " Hora: " + sys::FormatDateTime("hhnnss", agora));
    if (rede == "0") return;
    int codigo = -1;
    switch (tipo) {
        case 0:
        case 13: codigo = f->ConfirmaCartao(nsu.c_str()); break;
        case 1: codigo = f->ConfirmaCartaoCredito(nsu.c_str()); break;
        case 2: codigo = f->ConfirmaCartaoDebito(nsu.c_str()); break;
        case 3: codigo = f->ConfirmaCartaoVoucher(nsu.c_str()); break;
        case 10: codigo = f->ConfirmaCartaoFrota(nsu.c_str()); break;
        case -1: codigo = f->FinalizaTransacao(); break;
        default: codigo = -1; break;
    }
    if (codigo == 0 && confirma) f->FinalizaTransacao();
    // For this code the user is told the transaction was not carried out, and it is then finished
    // through NCN.
    if (codigo == 11) {
        Owner().DoExibeMsg(opmOK, "Transação não efetuada.");
        NCN(rede, nsu, "", 0, "");
    }
}

// One buffer carries the request and the answer. For 11, 11, 1 it starts as "111101" followed by
// 32 spaces. The result is what follows the first six characters, trimmed; an unbound library or a
// nonzero return gives an empty string.
std::string TOrviTEFDCliDTEF::ColetarDadoPinPad(int minimo, int maximo, int mensagem) {
    if (!f || !f->carregadas) return {};
    char buffer[512] = {};
    std::snprintf(buffer, sizeof buffer, "%2.2d%2.2d%2.2d%-32s", minimo, maximo, mensagem, "");
    if (f->TransacaoEspecial(121, buffer) != 0) return {};
    // The lower of 6 and the text length is used because substr throws when its start lies beyond
    // the end.
    return util::Trim(std::string(buffer).substr(std::min<std::size_t>(6, std::strlen(buffer))));
}

// The minimum and maximum are equal because both numbers have a fixed length: 11 digits for a CPF,
// 14 for a CNPJ.
std::string TOrviTEFDCliDTEF::ColetaPinPad(TOrviTEFDCliDTEFTipoColetaPinPad tipoColeta) {
    return tipoColeta == tpColDigCPF ? ColetarDadoPinPad(11, 11, 1) : ColetarDadoPinPad(14, 14, 13);
}

}  // namespace devices::tef
