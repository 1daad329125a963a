/*
 * Drives card, cheque and wallet payments through the CliSiTef library, which runs a transaction
 * as a dialogue. The API class loads the library at run time and converts texts between UTF-8 and
 * the 8-bit code page. The client opens a function, then loops: each call returns a command, the
 * client shows, asks or stores something, and the answer goes into the next call until the status
 * leaves 10000. Stored fields land in the response's Conteudo, which ConteudoToProperty turns into
 * properties. A later CNF or NCN ends the transaction through FinalizarTransacao. Inicializar must
 * succeed before a function is opened.
 */
#include "devices/tef/clients/clisitef.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

// ---- the response fields ----

void TOrviTEFDRespCliSiTef::ConteudoToProperty() {
    // ValorTotal is built by adding and subtracting in the loop, and the receipt images decide
    // Confirmar further down. Starting them afresh keeps a second run over the same Conteudo from
    // doubling amounts or keeping an old receipt.
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    Debito = Credito = Voucher = Digitado = false;
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TOrviTEFLinha linha = Conteudo.GetLinha(i);
        const auto& info = linha.Informacao();
        // Undoes the escaping that GravaInformacao applied when the line was stored. Text fields
        // must take v rather than info, otherwise a receipt or QR code would keep its escape
        // marks.
        const std::string v = DesescaparTexto(info.AsString());
        const TOrviTEFLinhaInformacao valor(v);
        switch (linha.Identificacao()) {
            // The dialogue stores the literal "True" for this field instead of the library's text,
            // so the comparison here and the value written there must change together.
            case 29: Digitado = v == "True"; break;
            case 100: {
                ModalidadePagto = v;
                Finalizacao = v;
                // The field packs two codes of two digits, read at positions 1 and 3. "0203" gives
                // 2, so Credito, and then 3, so opParcelado with parcADM. "0100" gives Debito and
                // opAvista. A part that isn't a number becomes -1, which sets no card flag, or
                // opOutras for the second part.
                switch (sys::StrToIntDef(util::Copy(v, 1, 2), -1)) {
                    case 1: Debito = true; break;
                    case 2: Credito = true; break;
                    case 3: Voucher = true; break;
                    default: break;
                }
                const int n = sys::StrToIntDef(util::Copy(v, 3, 2), -1);
                if (n == 2) ParceladoPor = parcLoja;
                else if (n == 3) ParceladoPor = parcADM;
                TipoOperacao = n == 0 ? opAvista : n == 1 ? opPreDatado : (n == 2 || n == 3) ? opParcelado : opOutras;
                break;
            }
            case 101: ModalidadePagtoExtenso = v; break;
            case 102: ModalidadePagtoDescrita = v; break;
            case 105:
                // One timestamp feeds the three dates. The host date is the base for the due dates
                // worked out at the end of this method, and the receipt date is what
                // FinalizarTransacao falls back on.
                DataHoraTransacaoComprovante = valor.AsTimeStampSQL();
                DataHoraTransacaoHost = DataHoraTransacaoComprovante;
                DataHoraTransacaoLocal = DataHoraTransacaoComprovante;
                break;
            case 106: IdCarteiraDigital = v; break;
            case 107: NomeCarteiraDigital = v; break;
            case 120: Autenticacao = v; break;
            case 121: ImagemComprovante1aVia = DividirLinhas(v); break;
            case 122: ImagemComprovante2aVia = DividirLinhas(v); break;
            case 123: TipoTransacao = valor.AsInteger(); break;
            case 130:
                Saque = info.AsFloat();
                // The withdrawal is part of what the customer pays, so it raises the total, while
                // the discount in field 4029 lowers it. Both work on the running value, so the
                // order of the two lines doesn't matter.
                ValorTotal += Saque;
                break;
            case 131: Instituicao = v; break;
            case 132: CodigoBandeiraPadrao = v; break;
            case 133: NSU_TEF = v; break;
            case 134: NSU = v; break;
            case 135: CodigoAutorizacaoTransacao = v; break;
            case 136: BIN = v; break;
            case 139: ValorEntradaCDC = info.AsFloat(); break;
            case 140: DataEntradaCDC = valor.AsDate(); break;
            case 156: Rede = v; break;
            case 157: Estabelecimento = v; break;
            case 158: CodigoRedeAutorizada = v; break;
            case 161: IdPagamento = sys::StrToInt(util::Trim(v)); break;
            case 501: TipoPessoa = valor.AsInteger() != 0 ? 'F' : 'J'; break;
            case 502: DocumentoPessoa = v; break;
            case 504: TaxaServico = info.AsFloat(); break;
            case 505:
            // Fields 505 and 511 both carry the number of instalments. If a response has both, the
            // later line wins.
            case 511: QtdParcelas = valor.AsInteger(); break;
            case 506: DataPreDatado = valor.AsDate(); break;
            case 515: DataHoraTransacaoCancelada = valor.AsDate(); break;
            case 516: NSUTransacaoCancelada = v; break;
            case 527: DataVencimento = valor.AsDate(); break;
            case 584: QRCode = v; break;
            case 589: CodigoOperadoraCelular = v; break;
            case 590: NomeOperadoraCelular = v; break;
            case 591: ValorRecargaCelular = info.AsFloat(); break;
            case 592: NumeroRecargaCelular = v; break;
            case 607: {
                // The value of field 607 is the number of the bill, and the other fields of that
                // bill are looked up under the same number. They can therefore stand before or
                // after the 607 line in Conteudo.
                const int s = valor.AsInteger();
                // Bill 1 opens a new list, so that processing the same response again doesn't
                // append its bills a second time.
                if (s == 1) CorrespBancarios.Itens.clear();
                TOrviTEFRespCB cb;
                cb.DataVencimento = Conteudo.LeInformacao(600, s).AsDate();
                cb.ValorPago = Conteudo.LeInformacao(601, s).AsFloat();
                cb.ValorOriginal = Conteudo.LeInformacao(602, s).AsFloat();
                cb.Acrescimo = Conteudo.LeInformacao(603, s).AsFloat();
                cb.Desconto = Conteudo.LeInformacao(604, s).AsFloat();
                cb.DataPagamento = Conteudo.LeInformacao(605, s).AsDate();
                cb.NSUTransacaoCB = Conteudo.LeInformacao(611, s).AsString();
                cb.TipoDocumento = Conteudo.LeInformacao(612, s).AsInteger();
                cb.NSUCancelamento = Conteudo.LeInformacao(623, s).AsString();
                cb.Documento = Conteudo.LeInformacao(624, s).AsString();
                CorrespBancarios.Itens.push_back(cb);
                break;
            }
            case 609: CorrespBancarios.TotalTitulos = info.AsFloat(); break;
            case 610: CorrespBancarios.TotalTitulosNaoPago = info.AsFloat(); break;
            case 613:
                CMC7 = v;
                // The cheque number is cut out of the CMC7 text: six characters from position 21,
                // counted from 1.
                Cheque = util::Copy(v, 21, 6);
                break;
            case 626: Banco = v; break;
            case 627: Agencia = v; break;
            case 628: AgenciaDC = v; break;
            case 629: Conta = v; break;
            case 630: ContaDC = v; break;
            case 950: NFCeSAT.CNPJCredenciadora = v; break;
            case 951: NFCeSAT.Bandeira = v; break;
            case 952: NFCeSAT.Autorizacao = v; break;
            case 953: NFCeSAT.CodCredenciadora = v; break;
            case 1002: NFCeSAT.DataExpiracao = v; break;
            case 1003: NFCeSAT.DonoCartao = v; break;
            case 1190: NFCeSAT.UltimosQuatroDigitos = v; break;
            case 2021: SetPAN(v); break;
            case 4029:
                Desconto = info.AsFloat();
                ValorTotal -= Desconto;
                break;
            case 4153: CodigoPSP = v; break;
            case 4249: EndToEndID = v; break;
            // Lines without a case of their own, among them the 899 lines that AbrirFuncaoSiTef
            // writes, go to the shared handler.
            default: ProcessarTipoInterno(linha); break;
        }
    }
    // The two copies can differ in length, so the longer one gives the count. ProcessarResposta
    // prints nothing when it is zero.
    QtdLinhasComprovante =
        static_cast<int>(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));
    Confirmar = QtdLinhasComprovante > 0 || Conteudo.LeInformacao(899, 110).AsInteger() == 130;
    // Success needs an NSU_TEF or something to confirm. A response with neither counts as failed,
    // whatever other fields it carries.
    Sucesso = !NSU_TEF.empty() || Confirmar;

    // The instalments come after the loop because they need the final QtdParcelas, ValorTotal, NSU
    // and host date, whose lines may arrive in any order.
    Parcelas.clear();
    if (QtdParcelas > 0) {
        // Share used for instalments whose amount the response doesn't give. It is rounded to
        // cents, so the shares may not add up to the total. The last instalment takes up the
        // difference.
        const double padrao = ArredondarCentavos(ValorTotal / QtdParcelas);
        double soma = 0;
        for (int s = 1; s <= QtdParcelas; ++s) {
            TOrviTEFRespParcela p;
            // The first instalment reads its amount from field 524 and has no day offset. The
            // following ones use field 525 and add the days in field 508 to their date.
            if (s == 1) {
                p.Vencimento = Conteudo.LeInformacao(140, 1).AsDate();
                p.Valor = Conteudo.LeInformacao(524, 1).AsFloat();
            } else {
                p.Vencimento = Conteudo.LeInformacao(140, s).AsDate();
                // The offset is added only to a real date. On a zero date it would give a small
                // positive number, which would pass the test below and block the fallback.
                if (p.Vencimento > 0) p.Vencimento += Conteudo.LeInformacao(508, s).AsInteger();
                p.Valor = Conteudo.LeInformacao(525, s).AsFloat();
            }
            if (p.NSUParcela.empty()) p.NSUParcela = NSU;
            // Without a date in the response, instalment s falls due s times 30 days after the
            // host date: 30 days for the first, 60 for the second.
            if (p.Vencimento <= 0) p.Vencimento = DataHoraTransacaoHost + s * 30.0;
            if (p.Valor <= 0) {
                // With a total of 100.00 in 3 instalments and no amounts in the response, padrao
                // is 33.33. The first two get 33.33, soma reaches 66.66, and the last gets 33.34,
                // so the sum is exactly 100.00.
                if (s == QtdParcelas) {
                    p.Valor = ArredondarCentavos(ValorTotal - soma);
                } else {
                    p.Valor = padrao;
                    soma += padrao;
                }
            }
            Parcelas.push_back(p);
        }
    }
}

// ---- status texts ----

std::string TraduzirErroInicializacaoCliSiTef(int sts) {
    // Inicializar throws when this text isn't empty and goes on when it is. Adding a case here
    // therefore also makes that status stop the start-up.
    switch (sts) {
        case 1: return "Endereço IP inválido ou não resolvido";
        case 2: return "Código da loja inválido";
        case 3: return "Código de terminal inválido";
        case 6: return "Erro na inicialização do TCP/IP";
        case 7: return "Falta de memória";
        case 8: return "Não encontrou a CliSiTef ou ela está com problemas na inicialização";
        case 10: return "Erro de acesso na pasta CliSiTef";
        case 11: return "Dados inválidos passados pela automação.";
        case 12: return "Modo seguro não ativo";
        case 13: return "Caminho da Biblioteca é inválido";
        default: return {};
    }
}

std::string TraduzirErroTransacaoCliSiTef(int sts) {
    switch (sts) {
        // Zero is success and has no text, so TratarErroRetorno and ExibirMensagemPinPad stay
        // silent on it.
        case 0: return {};
        case -100: return "Result interno do módulo";
        case -50: return "Transação não segura";
        case -43: return "Problema na execução de alguma das rotinas no pinpad";
        case -41: return "Dados inválidos";
        case -40: return "Transação negada pelo SiTef";
        case -30: return "Erro de acesso a arquivo";
        case -25: return "Erro no Correspondente Bancário: Deve realizar sangria.";
        case -21:
            return "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad.";
        case -20: return "Parâmetro inválido passado para a função";
        case -15: return "Operação cancelada pela automação comercial";
        case -13: return "Documento fiscal não encontrado nos registros da CliSiTef.";
        case -12:
            return "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi "
                   "executado até o final";
        case -10: return "Algum parâmetro obrigatório não foi passado pela automação comercial";
        case -9:
            return "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma função "
                   "iterativa";
        case -8: return "A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada";
        case -6: return "Operação cancelada pelo usuário no PinPad";
        case -5: return "Sem comunicação com o SiTef";
        case -4: return "Falta de memória para rodar a função";
        case -3: return "Fornecido um código de função inválido";
        case -2: return "Operação cancelada pelo operador";
        // The wrappers below also return -1 when the library lacks an entry point, so such a call
        // is reported with this text.
        case -1: return "Módulo não inicializado";
        default:
            // Codes without a text of their own are split by sign: -77 is reported as an internal
            // error of the routine, and 51 as a refusal by the authoriser. The number is kept in
            // the message so that support can look it up.
            return sts < 0 ? "Erros detectados internamente pela rotina (" + sys::IntToStr(sts) + ")"
                           : "Negada pelo autorizador (" + sys::IntToStr(sts) + ")";
    }
}

// ---- the binding ----

struct TOrviTEFCliSiTefAPI::TFuncoes {
    // These signatures must match the library's exports exactly. Carregar casts raw addresses to
    // these types, so the compiler can't notice a wrong parameter, and a mismatch would corrupt
    // the call at run time.
    int (*ConfiguraIntSiTefInterativoEx)(const char*, const char*, const char*, short, const char*) = nullptr;
    int (*IniciaFuncaoSiTefInterativo)(int, const char*, const char*, const char*, const char*, const char*,
                                       const char*) = nullptr;
    int (*ContinuaFuncaoSiTefInterativo)(int*, int*, short*, short*, char*, int, int) = nullptr;
    void (*FinalizaFuncaoSiTefInterativo)(short, const char*, const char*, const char*, const char*) = nullptr;
    int (*EscreveMensagemPermanentePinPad)(const char*) = nullptr;
    int (*EscreveMensagemPinPad)(const char*) = nullptr;
    int (*ObtemQuantidadeTransacoesPendentes)(const char*, const char*) = nullptr;
    int (*ValidaCampoCodigoEmBarras)(const char*, short*) = nullptr;
    int (*EnviaRecebeSiTefDireto)(short, short, short, const char*, short, char*, short, short*, short, const char*,
                                  const char*, const char*, const char*, short) = nullptr;
    int (*VerificaPresencaPinPad)() = nullptr;
    int (*ObtemVersao)(char*, char*) = nullptr;
    int (*KeepAlivePinPad)() = nullptr;
    int (*ObtemDadoPinPadDiretoEx)(const char*, const char*, const char*, char*) = nullptr;
    int (*LeDigitoPinPad)(const char*, char*) = nullptr;
    int (*LeSimNaoPinPad)(const char*) = nullptr;
    int (*ObtemInformacoesPinPad)(char*) = nullptr;
};

namespace {

// The library takes 8-bit texts in the system's code page.
std::string Ansi(const std::string& utf8) { return sys::Utf8ToCp1252(utf8); }
// Reads up to the first zero byte but never beyond max, so a buffer the library filled to the brim
// without a terminator isn't overrun.
std::string Utf8(const char* ansi, std::size_t max) {
    return sys::Cp1252ToUtf8(std::string(ansi, strnlen(ansi, max)));
}

}  // namespace

TOrviTEFCliSiTefAPI::TOrviTEFCliSiTefAPI() : f(std::make_unique<TFuncoes>()) {}

// Defined here and not in the header because TFuncoes is a complete type only in this file, and
// destroying the unique_ptr to it needs the complete type.
TOrviTEFCliSiTefAPI::~TOrviTEFCliSiTefAPI() { Descarregar(); }

void TOrviTEFCliSiTefAPI::SetInicializada(bool v) {
    // Asking for the state the binding is already in does nothing, so callers may repeat the call
    // without loading or unloading twice.
    if (v == fCarregada) return;
    if (v) Carregar();
    else Descarregar();
}

void TOrviTEFCliSiTefAPI::SetPathDLL(const std::string& v) {
    // Setting the same path again returns early and leaves a loaded library running.
    if (fPathDLL == v) return;
    Descarregar();
    fPathDLL = v;
}

std::string TOrviTEFCliSiTefAPI::NomeArquivo() const {
    if (fPathDLL.empty()) return kBiblioteca;
    // Adds a slash only if the path has neither kind at its end: "/opt/tef" and "/opt/tef/" give
    // the same name. An empty path gives the bare library name. Carregar puts the result in its
    // error text.
    const char ultimo = fPathDLL.back();
    return fPathDLL + (ultimo == '/' || ultimo == '\\' ? "" : "/") + kBiblioteca;
}

void TOrviTEFCliSiTefAPI::Carregar() {
    if (fCarregada) return;
    if (!fLib) fLib = std::make_unique<platform::lib::TOrviLibrary>(kBiblioteca, fPathDLL);
    const std::string arquivo = NomeArquivo();
    // A missing mandatory entry point throws before fCarregada is set at the end of this method,
    // so the binding still counts as not loaded and a later attempt looks up the functions again.
    auto obrigatoria = [&](auto& ponteiro, const char* nome) {
        using P = std::remove_reference_t<decltype(ponteiro)>;
        void* fn = fLib->Function(nome);
        if (!fn) throw EOrviTEFCliSiTef("Erro ao carregar método: " + std::string(nome) + " da biblioteca: " + arquivo);
        ponteiro = reinterpret_cast<P>(fn);
    };
    // An optional entry point may be missing from the installed library. Its pointer then stays
    // null, and the wrapper that uses it must test for null and return -1 or an empty result.
    auto opcional = [&](auto& ponteiro, const char* nome) {
        using P = std::remove_reference_t<decltype(ponteiro)>;
        ponteiro = reinterpret_cast<P>(fLib->Function(nome));
    };
    obrigatoria(f->ConfiguraIntSiTefInterativoEx, "ConfiguraIntSiTefInterativoEx");
    obrigatoria(f->IniciaFuncaoSiTefInterativo, "IniciaFuncaoSiTefInterativo");
    obrigatoria(f->ContinuaFuncaoSiTefInterativo, "ContinuaFuncaoSiTefInterativo");
    obrigatoria(f->FinalizaFuncaoSiTefInterativo, "FinalizaFuncaoSiTefInterativo");
    obrigatoria(f->EscreveMensagemPermanentePinPad, "EscreveMensagemPermanentePinPad");
    obrigatoria(f->EscreveMensagemPinPad, "EscreveMensagemPinPad");
    obrigatoria(f->ObtemQuantidadeTransacoesPendentes, "ObtemQuantidadeTransacoesPendentes");
    obrigatoria(f->ValidaCampoCodigoEmBarras, "ValidaCampoCodigoEmBarras");
    obrigatoria(f->EnviaRecebeSiTefDireto, "EnviaRecebeSiTefDireto");
    obrigatoria(f->VerificaPresencaPinPad, "VerificaPresencaPinPad");
    obrigatoria(f->ObtemVersao, "ObtemVersao");
    opcional(f->KeepAlivePinPad, "KeepAlivePinPad");
    opcional(f->ObtemDadoPinPadDiretoEx, "ObtemDadoPinPadDiretoEx");
    opcional(f->LeDigitoPinPad, "LeDigitoPinPad");
    opcional(f->LeSimNaoPinPad, "LeSimNaoPinPad");
    opcional(f->ObtemInformacoesPinPad, "ObtemInformacoesPinPad");
    fCarregada = true;
}

void TOrviTEFCliSiTefAPI::Descarregar() {
    // Once the library is unloaded its addresses are dead, so the whole table is replaced by a
    // fresh one full of nulls. The wrappers' null tests can then be relied on.
    if (fLib) fLib->Unload();
    *f = TFuncoes();
    fCarregada = false;
}

int TOrviTEFCliSiTefAPI::ConfiguraIntSiTefInterativo(const std::string& enderecoIP, const std::string& codigoLoja,
                                                     const std::string& numeroTerminal, short configuraResultado,
                                                     const std::string& parametrosAdicionais) {
    Garantir();
    // The converted strings are temporaries that live until the end of this statement. That is
    // long enough for the call, but a c_str() pointer taken into a variable first would dangle.
    return f->ConfiguraIntSiTefInterativoEx(Ansi(enderecoIP).c_str(), Ansi(codigoLoja).c_str(),
                                            Ansi(numeroTerminal).c_str(), configuraResultado,
                                            Ansi(parametrosAdicionais).c_str());
}

int TOrviTEFCliSiTefAPI::IniciaFuncaoSiTefInterativo(int modalidade, const std::string& valor,
                                                     const std::string& numeroCupomFiscal,
                                                     const std::string& dataFiscal, const std::string& horario,
                                                     const std::string& operador, const std::string& paramAdic) {
    Garantir();
    return f->IniciaFuncaoSiTefInterativo(modalidade, Ansi(valor).c_str(), Ansi(numeroCupomFiscal).c_str(),
                                          Ansi(dataFiscal).c_str(), Ansi(horario).c_str(), Ansi(operador).c_str(),
                                          Ansi(paramAdic).c_str());
}

int TOrviTEFCliSiTefAPI::ContinuaFuncaoSiTefInterativo(int& proximoComando, int& tipoCampo, short& tamanhoMinimo,
                                                       short& tamanhoMaximo, std::string& buffer, int tamMaxBuffer,
                                                       int continuaNavegacao) {
    Garantir();
    // The size is raised to at least 1 because tamMaxBuffer - 1 is used as an unsigned length
    // below. With 0 it would wrap round to a huge number.
    if (tamMaxBuffer < 1) tamMaxBuffer = 1;
    // One zero byte more than the library is told about, so the text has an end even if the
    // library uses the whole buffer.
    std::vector<char> bytes(static_cast<std::size_t>(tamMaxBuffer) + 1, '\0');
    const std::string entrada = Ansi(buffer);
    // The answer is cut to leave room for its terminator: with tamMaxBuffer 10, at most 9 bytes
    // are copied and the tenth stays zero. The length is counted after conversion, when an
    // accented letter takes one byte.
    std::memcpy(bytes.data(), entrada.data(), std::min(entrada.size(), static_cast<std::size_t>(tamMaxBuffer - 1)));
    const int sts = f->ContinuaFuncaoSiTefInterativo(&proximoComando, &tipoCampo, &tamanhoMinimo, &tamanhoMaximo,
                                                     bytes.data(), tamMaxBuffer, continuaNavegacao);
    // The same string carries the answer in and the library's text out, so the caller's answer is
    // gone after this line.
    buffer = Utf8(bytes.data(), static_cast<std::size_t>(tamMaxBuffer));
    return sts;
}

void TOrviTEFCliSiTefAPI::FinalizaFuncaoSiTefInterativo(short confirma, const std::string& cupomFiscal,
                                                        const std::string& dataFiscal, const std::string& horaFiscal,
                                                        const std::string& paramAdic) {
    Garantir();
    f->FinalizaFuncaoSiTefInterativo(confirma, Ansi(cupomFiscal).c_str(), Ansi(dataFiscal).c_str(),
                                     Ansi(horaFiscal).c_str(), Ansi(paramAdic).c_str());
}

int TOrviTEFCliSiTefAPI::EscreveMensagemPinPad(const std::string& mensagem) {
    Garantir();
    return f->EscreveMensagemPinPad ? f->EscreveMensagemPinPad(Ansi(mensagem).c_str()) : -1;
}

int TOrviTEFCliSiTefAPI::DefineMensagemPermanentePinPad(const std::string& mensagem) {
    Garantir();
    return f->EscreveMensagemPermanentePinPad ? f->EscreveMensagemPermanentePinPad(Ansi(mensagem).c_str()) : -1;
}

int TOrviTEFCliSiTefAPI::ObtemQuantidadeTransacoesPendentes(TDateTime data, const std::string& cupomFiscal) {
    Garantir();
    if (!f->ObtemQuantidadeTransacoesPendentes) return -1;
    return f->ObtemQuantidadeTransacoesPendentes(sys::FormatDateTime("yyyymmdd", data).c_str(),
                                                 Ansi(cupomFiscal).c_str());
}

int TOrviTEFCliSiTefAPI::ObtemVersao(std::string& versaoCliSiTef, std::string& versaoCliSiTefI) {
    // Both results are emptied before anything can throw or fail, so a caller never sees an old
    // version text beside an error status.
    versaoCliSiTef.clear();
    versaoCliSiTefI.clear();
    Garantir();
    if (!f->ObtemVersao) return -1;
    // Room for 64 characters and a zero byte. The arrays start zeroed, and the decoding below
    // stops at 64.
    char a[65] = {}, b[65] = {};
    const int sts = f->ObtemVersao(a, b);
    if (sts != 0) return sts;
    versaoCliSiTef = util::TrimRight(Utf8(a, 64));
    versaoCliSiTefI = util::TrimRight(Utf8(b, 64));
    return 0;
}

int TOrviTEFCliSiTefAPI::EnviaRecebeSiTefDireto(short redeDestino, short funcaoSiTef, short offsetCartao,
                                                const std::string& dadosTx, std::string& dadosRx,
                                                short& codigoResposta, short tempoEsperaRx,
                                                const std::string& cupomFiscal, bool confirmar,
                                                const std::string& operador, TDateTime agora) {
    Garantir();
    dadosRx.clear();
    if (!f->EnviaRecebeSiTefDireto) return -1;
    // The size travels in a short parameter, whose limit is 32767, so it can't be raised freely.
    constexpr short kTamanho = 20001;
    std::vector<char> rx(kTamanho + 1, '\0');
    const std::string tx = Ansi(dadosTx);
    // The length passed for the sent text includes its terminator. Date and time both come from
    // agora, so they describe the same instant even around midnight.
    const int n = f->EnviaRecebeSiTefDireto(
        redeDestino, funcaoSiTef, offsetCartao, tx.c_str(), static_cast<short>(tx.size() + 1), rx.data(), kTamanho,
        &codigoResposta, tempoEsperaRx, Ansi(cupomFiscal).c_str(), sys::FormatDateTime("yyyymmdd", agora).c_str(),
        sys::FormatDateTime("hhnnss", agora).c_str(), Ansi(operador).c_str(), static_cast<short>(confirmar ? 1 : 0));
    // A positive result is used as the number of bytes received, capped at the buffer size. The
    // text is cut by that count and not at the first zero byte, so zeros inside the data survive.
    // With zero or a negative result dadosRx stays empty.
    if (n > 0)
        dadosRx = util::TrimRight(sys::Cp1252ToUtf8(std::string(rx.data(), std::min<std::size_t>(n, kTamanho))));
    return n;
}

int TOrviTEFCliSiTefAPI::ValidaCampoCodigoEmBarras(const std::string& dados, short& tipo) {
    Garantir();
    return f->ValidaCampoCodigoEmBarras ? f->ValidaCampoCodigoEmBarras(Ansi(dados).c_str(), &tipo) : -1;
}

bool TOrviTEFCliSiTefAPI::VerificaPresencaPinPad() {
    Garantir();
    // The keep-alive call is preferred when the library exports it, and the older presence check
    // is the fallback. In both, only the answer 1 means that a pinpad is there.
    if (f->KeepAlivePinPad) return f->KeepAlivePinPad() == 1;
    if (f->VerificaPresencaPinPad) return f->VerificaPresencaPinPad() == 1;
    return false;
}

std::string TOrviTEFCliSiTefAPI::FormatoEntrada(int tipoDocumento) {
    // The format tells the pinpad which prompts and mask to show. A CNPJ is asked in two parts, of
    // 8 and 6 digits, which is why ObtemDadoPinPadDiretoEx has to join them again. An unknown type
    // gives an empty text, and then the pinpad isn't called.
    switch (tipoDocumento) {
        case 1: return "011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ";
        case 2:
            return "020808CNPJ Entre os 8 digitos iniciais Confirma os 8 ?|xx.xxx.xxx/     0606CNPJ Entre os 6 "
                   "digitos finais  Confirma os 6 ? |xxxx-xx         ";
        case 3: return "011111NUMERO CELULAR                  CONFIRME NUMERO |(xx) xxxxx-xxxx  ";
        default: return {};
    }
}

std::string TOrviTEFCliSiTefAPI::ObtemDadoPinPadDiretoEx(int tipoDocumento, const std::string& chaveAcesso,
                                                         const std::string& identificador) {
    Garantir();
    const std::string formato = FormatoEntrada(tipoDocumento);
    if (!f->ObtemDadoPinPadDiretoEx || formato.empty()) return {};
    // 23 characters and a terminator. A CNPJ needs 20 of them: 4 in front, 8 digits, 2 between the
    // parts and 6 digits.
    char saida[24] = {};
    if (f->ObtemDadoPinPadDiretoEx(Ansi(chaveAcesso).c_str(), Ansi(identificador).c_str(), formato.c_str(), saida) != 0)
        return {};
    const std::string lido = util::TrimRight(Utf8(saida, 23));
    // Skips the first four characters, so the document starts at position 5. For a CNPJ, 19
    // characters reach the end of the 23.
    std::string r = util::Copy(lido, 5, tipoDocumento == 2 ? 19 : 14);
    // Removes the two characters between the halves of the CNPJ: "AAAAAAAAxxBBBBBB" becomes
    // "AAAAAAAABBBBBB", 14 digits. The size test keeps erase from throwing on an answer that ended
    // early.
    if (tipoDocumento == 2 && r.size() >= 9) r.erase(8, 2);
    return r;
}

std::string TOrviTEFCliSiTefAPI::LeDigitoPinPad(const std::string& mensagemDisplay) {
    Garantir();
    if (!f->LeDigitoPinPad) return {};
    char digitos[7] = {};
    // An empty result stands for a missing entry point, a non-zero status or a blank reply alike.
    // The caller can't tell them apart.
    if (f->LeDigitoPinPad(Ansi(mensagemDisplay).c_str(), digitos) != 0) return {};
    return util::TrimRight(Utf8(digitos, 6));
}

int TOrviTEFCliSiTefAPI::LeSimNaoPinPad(const std::string& mensagemDisplay) {
    Garantir();
    return f->LeSimNaoPinPad ? f->LeSimNaoPinPad(Ansi(mensagemDisplay).c_str()) : -1;
}

int TOrviTEFCliSiTefAPI::ObtemInformacoesPinPad(std::string& infoPinPad) {
    infoPinPad.clear();
    Garantir();
    if (!f->ObtemInformacoesPinPad) return -1;
    std::vector<char> b(1026, '\0');
    const int sts = f->ObtemInformacoesPinPad(b.data());
    // The text is taken over only on status 0. On any other status infoPinPad stays empty,
    // whatever the library left in the buffer.
    if (sts == 0) infoPinPad = util::TrimRight(Utf8(b.data(), 1025));
    return sts;
}

}  // namespace devices::tef

// ---- the client ----

#include "devices/tef/tefd.h"

namespace devices::tef {

namespace {

// "@" and "/n" are the library's line breaks.
std::string TextoPessoas(const std::string& s) {
    std::string t;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '@') t += "\r\n";
        else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == 'n') {
            t += "\r\n";
            // Steps over the "n" as well, so it isn't copied as text. A slash followed by anything
            // else is kept: "12/05" stays as it is, while "12/nA" is split into two lines.
            ++i;
        } else t += s[i];
    }
    return t;
}

// 1234.5 -> "1.234,50", whatever the station's separators.
std::string ValorSiTef(double v) {
    sys::FormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    return sys::FormatFloat("#,##0.00", v, fs);
}

// Fields that can come more than once in one response. 608 to 610 are left out of the range on
// purpose of use: ConteudoToProperty reads 609 and 610 as single totals.
bool CampoRepetido(int id) { return id == 141 || id == 142 || (id >= 600 && id <= 607) || (id >= 611 && id <= 624); }

std::string Digitos(const std::string& s, std::size_t largura) {
    // Strips punctuation before padding, because the CHQ answer is a row of fixed-width fields:
    // "12-3" with width 4 becomes "0123".
    return ZerosEsquerda(util::OnlyNumbers(util::Trim(s)), largura);
}

}  // namespace

void TOrviTEFDRespCliSiTef::GravaInformacao(int identificacao, const std::string& informacao) {
    int seq = 0;
    if (CampoRepetido(identificacao)) {
        // A repeated field takes the first free number from 1 upwards. Field 601 arriving twice is
        // stored as 601/1 and 601/2, which is how the bill loop in ConteudoToProperty finds the
        // amount for bills 1 and 2. Other fields are stored under 0.
        seq = 1;
        while (!util::Trim(Conteudo.LeInformacao(identificacao, seq).AsString()).empty()) ++seq;
    }
    Conteudo.GravaInformacao(identificacao, seq, EscaparTexto(informacao));
}

TOrviTEFDCliSiTef::TOrviTEFDCliSiTef(TOrviTEFD* owner) : TOrviTEFDClass(owner) {
    Configurar(gpCliSiTef, "CliSiTef", "", "", "", "", "");
    // ConduzirFuncaoSiTef casts Resp() to this type with static_cast, which checks nothing, so the
    // response installed here must stay of this class.
    SetResp(std::make_unique<TOrviTEFDRespCliSiTef>());
}

TOrviTEFDCliSiTef::~TOrviTEFDCliSiTef() = default;

std::unique_ptr<TOrviTEFDResp> TOrviTEFDCliSiTef::NovaResposta() const {
    return std::make_unique<TOrviTEFDRespCliSiTef>();
}

std::string TOrviTEFDCliSiTef::Resposta(int campo) const {
    // The "=" belongs to the prefix, so looking for field 51 doesn't stop at an entry such as
    // "515=...".
    const std::string prefixo = sys::IntToStr(campo) + "=";
    for (const auto& r : Respostas)
        if (r.compare(0, prefixo.size(), prefixo) == 0) return r.substr(prefixo.size());
    return {};
}

void TOrviTEFDCliSiTef::DefinirResposta(int campo, const std::string& valor) {
    const std::string prefixo = sys::IntToStr(campo) + "=";
    // An existing entry is overwritten, so a field set twice has one entry and Resposta can't
    // return the older value. FinalizarTransacao empties the list.
    for (auto& r : Respostas)
        if (r.compare(0, prefixo.size(), prefixo) == 0) {
            r = prefixo + valor;
            return;
        }
    Respostas.push_back(prefixo + valor);
}

bool TOrviTEFDCliSiTef::AutomacaoTrataSubtotal() {
    TOrviTEFD& o = Owner();
    // True when the application has a name, handles the subtotal event and doesn't have payments
    // registered automatically. It decides both the Cielo entry in TextoParametros and the extra
    // restriction in AbrirFuncaoSiTef.
    return !o.Identificacao.SoftwareHouse().empty() && o.OnComandaECFSubtotaliza && !o.AutoEfetuarPagamento();
}

std::string TOrviTEFDCliSiTef::TextoParametros() {
    // Returns a pointer into ParametrosAdicionais, which a push_back may invalidate. Each lookup
    // must therefore come after the previous push_back, as the Cielo lookup below does.
    auto valorDe = [&](const std::string& nome) -> std::string* {
        for (auto& l : ParametrosAdicionais) {
            const std::size_t p = l.find('=');
            if (p != std::string::npos && util::Trim(l.substr(0, p)) == nome) return &l;
        }
        return nullptr;
    };
    // The edit is made in ParametrosAdicionais itself and outlives this call. With PortaPinPad 3,
    // a first run adds "PortaPinPad=3" and the next one finds and rewrites it. Zero or less leaves
    // the host's list alone.
    if (PortaPinPad > 0) {
        std::string* l = valorDe("PortaPinPad");
        if (l && !util::Trim(l->substr(l->find('=') + 1)).empty()) *l = "PortaPinPad=" + sys::IntToStr(PortaPinPad);
        else ParametrosAdicionais.push_back("PortaPinPad=" + sys::IntToStr(PortaPinPad));
    }
    std::string* cielo = valorDe("VersaoAutomacaoCielo");
    // A value the host has filled in wins. Otherwise the name is padded to 8 characters and
    // followed by "10", so "ABC" is sent as "ABC", five spaces and "10".
    if ((!cielo || util::Trim(cielo->substr(cielo->find('=') + 1)).empty()) && AutomacaoTrataSubtotal())
        ParametrosAdicionais.push_back("VersaoAutomacaoCielo=" +
                                       util::PadRight(Owner().Identificacao.SoftwareHouse(), 8) + "10");
    std::string texto;
    for (const auto& l : ParametrosAdicionais) texto += (texto.empty() ? "" : ";") + util::Trim(l);
    if (!texto.empty()) texto = "[" + texto + "]";
    // Sent only when both numbers are known. It forms a second bracketed group: with a port as
    // well, the text reads "[PortaPinPad=3];[ParmsClient=1=...;2=...]".
    if (!CNPJEstabelecimento.empty() && !CNPJSoftwareHouse.empty())
        texto += (texto.empty() ? "" : ";") + std::string("[ParmsClient=1=") + CNPJEstabelecimento + ";2=" +
                 CNPJSoftwareHouse + "]";
    return texto;
}

void TOrviTEFDCliSiTef::Inicializar() {
    if (fInicializado) return;
    // The dialogue calls both events without testing them, so their absence is caught here and not
    // in the middle of a payment.
    if (!OnExibeMenu) throw EOrviTEFDErro("Evento \"OnExibeMenu\" não programado");
    if (!OnObtemCampo) throw EOrviTEFDErro("Evento \"OnObtemCampo\" não programado");
    fAPI.SetInicializada(true);
    const std::string parametros = TextoParametros();
    GravaLog("*** ConfiguraIntSiTefInterativoEx. EnderecoIP: " + EnderecoIP + " CodigoLoja: " + CodigoLoja +
             " NumeroTerminal: " + NumeroTerminal + " Resultado: 0" + " ParametrosAdicionais: " + parametros);
    const int sts = fAPI.ConfiguraIntSiTefInterativo(EnderecoIP, CodigoLoja, NumeroTerminal, 0, parametros);
    const std::string erro = fAPI.TraduzirErroInicializacao(sts);
    if (!erro.empty()) throw EOrviTEFDErro(erro);
    GravaLog(Name + " Inicializado CliSiTEF");
    ResolverEnviosDevidos();  // a confirmation a killed run left due goes again
    // Runs after the confirmations due have been sent again, so those transactions are dealt with
    // before the pending ones are looked at.
    TOrviTEFDClass::VerificarTransacoesPendentesClass(true);
    // Set last, so an exception in any step above leaves the client uninitialised and the next
    // call goes through all the steps again.
    fInicializado = true;
}

void TOrviTEFDCliSiTef::DesInicializar() {
    fAPI.SetInicializada(false);
    TOrviTEFDClass::DesInicializar();
}

void TOrviTEFDCliSiTef::AtivarGP() { throw EOrviTEFDErro("CliSiTef não pode ser ativado localmente"); }

void TOrviTEFDCliSiTef::VerificarRequisicaoIniciada() {
    if (!fRequisicaoIniciada) throw EOrviTEFDErro("Nenhuma Requisição Iniciada");
}

void TOrviTEFDCliSiTef::CopiarResposta(std::string& arqBackup) {
    // The dialogue already has a copy on disk: its file is overwritten with the current response
    // and its name goes to the caller.
    if (!fArqBackup.empty() && ArquivoExiste(fArqBackup)) {
        // Rewritten in place (whole or not at all), never deleted first.
        arqBackup = fArqBackup;
        // Gives up the dialogue's hold on the file. From here apagarCopia no longer finds it, so a
        // payment's backup isn't deleted by later clean-up.
        fArqBackup.clear();
        GravaLog(Name + " CopiarResposta: " + Req().Header() + " - " + sys::IntToStr(Req().ID()) + " Arq: " + arqBackup);
        GravarBackup(Resp(), arqBackup);
        Resp().SetArqBackup(arqBackup);
        return;
    }
    // A remembered name whose file no longer exists is dropped, and the base class makes a new
    // copy.
    fArqBackup.clear();
    TOrviTEFDClass::CopiarResposta(arqBackup);
}

int TOrviTEFDCliSiTef::AbrirFuncaoSiTef(const std::string& operacao, int funcao, std::string restricoes,
                                        std::string documento, double valor) {
    if (!fAPI.Inicializada()) throw EOrviTEFDErro("CliSiTEF não inicializado");
    TOrviTEFD& o = Owner();
    // The document comes from the caller, then from DocumentoFiscal, then from the current time as
    // six digits, so the library and the request always get a value.
    if (documento.empty()) documento = DocumentoFiscal;
    if (documento.empty()) documento = sys::FormatDateTime("hhnnss", o.Agora());
    Req().SetDocumentoVinculado(documento);
    Req().SetValorTotal(valor);
    if (AguardandoResposta()) throw EOrviTEFDErro("Requisição anterior não concluida");
    // Applies to card and cheque payments only, and not when the caller's restrictions already
    // contain the entry, which would otherwise be sent twice.
    if (restricoes.find("{TipoTratamento=4}") == std::string::npos && (operacao == "CRT" || operacao == "CHQ") &&
        AutomacaoTrataSubtotal())
        restricoes += "{TipoTratamento=4}";
    fRequisicaoIniciada = true;
    // Date and time are taken from one value, so they can't fall on different days.
    // FinalizarTransacao later works out its own date and resets DataHoraFiscal after using it.
    const TDateTime fiscal = DataHoraFiscal != 0 ? DataHoraFiscal : o.Agora();
    const std::string data = sys::FormatDateTime("yyyymmdd", fiscal), hora = sys::FormatDateTime("hhnnss", fiscal);
    const std::string valorTexto = ValorSiTef(valor);
    // A new function starts with no finalised documents. Without this, a document number used
    // again would be skipped by FinalizarTransacao.
    fDocumentosProcessados.clear();
    GravaLog("*** IniciaFuncaoSiTefInterativo. Modalidade: " + sys::IntToStr(funcao) + " Valor: " + valorTexto +
             " Documento: " + documento + " Data: " + data + " Hora: " + hora + " Operador: " + Operador +
             " Restricoes: " + restricoes);
    const int sts = fAPI.IniciaFuncaoSiTefInterativo(funcao, valorTexto, documento, data, hora, Operador, restricoes);
    // The previous response is dropped whatever the status, and before the 899 lines are written,
    // since clearing later would lose them.
    Resp().Clear();
    ++fpIDSeq;
    Req().SetHeader(operacao);
    Req().SetID(fpIDSeq);
    TOrviTEFArquivo& c = Resp().Conteudo;
    c.GravaInformacao(899, 100, operacao);
    c.GravaInformacao(899, 101, sys::IntToStr(fpIDSeq));
    c.GravaInformacao(899, 102, documento);
    // The amount is stored in whole cents. Rounding is needed because 0.29 * 100 is slightly below
    // 29 in binary and a plain cast would store 28.
    c.GravaInformacao(899, 103, sys::IntToStr(static_cast<std::int64_t>(std::llround(valor * 100))));
    Resp().TipoGP = gpCliSiTef;
    // 10000 means the library wants the dialogue. Any other value is the final result.
    return sts;
}

int TOrviTEFDCliSiTef::ConduzirFuncaoSiTef() {
    TOrviTEFD& o = Owner();
    auto& resp = static_cast<TOrviTEFDRespCliSiTef&>(Resp());
    // Tells the library how to proceed: 0 goes on, 1 goes back one step, -1 cancels.
    int continua = 0;
    std::string buffer, resposta, titulo;
    bool interromper = false, aguardaCliente = false, cancelarAoFim = false;
    fRequisicaoIniciada = true;
    fReimpressao = false;
    fCancelamento = false;
    fArqBackup.clear();
    fAguardandoResposta = true;
    o.BloquearMouseTeclado(true);
    int sts = 10000;
    // Host events run with mouse and keyboard released.
    auto liberado = [&](const std::function<void()>& evento) {
        o.BloquearMouseTeclado(false);
        // If the event throws, the input is locked again before the exception goes on, so the
        // state is the same on both ways out. The outer catch then releases it through fim.
        try {
            evento();
        } catch (...) {
            o.BloquearMouseTeclado(true);
            throw;
        }
        o.BloquearMouseTeclado(true);
    };
    bool respostaDigitada = false;
    auto apagarCopia = [&] {
        if (!fArqBackup.empty() && ArquivoExiste(fArqBackup)) ApagarArquivoQuieto(fArqBackup);
        fArqBackup.clear();
    };
    // Must run on every way out of the dialogue, or the station would stay locked and the client
    // would look busy.
    auto fim = [&] {
        o.BloquearMouseTeclado(false);
        fAguardandoResposta = false;
    };
    try {
        do {
            // A typed answer may be a card number or a password: it stays out of the log.
            GravaLog("ContinuaFuncaoSiTefInterativo, Chamando: Continua = " + sys::IntToStr(continua) +
                         " Buffer = " + (respostaDigitada && !resposta.empty() ? std::string("***") : buffer),
                     true);
            int comando = 0, campo = 0;
            short minimo = 0, maximo = 0;
            // The buffer brings the answer to the previous command in and the text of the new one
            // out. The other variables are filled by the library.
            sts = fAPI.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer, kTamanhoBuffer, continua);
            // Back to "go on" before the command is handled, so that going back is sent once and
            // not repeated on the next call.
            continua = 0;
            const std::string texto = util::TrimRight(buffer);
            resposta.clear();
            respostaDigitada = false;
            bool voltar = false, digitado = true;
            // The card's expiry and holder (fields 1002, 1003) are never logged.
            const bool segredo = comando == 0 && (campo == 1002 || campo == 1003);
            GravaLog("ContinuaFuncaoSiTefInterativo, Retornos: STS = " + sys::IntToStr(sts) +
                         " ProximoComando = " + sys::IntToStr(comando) + " TipoCampo = " + sys::IntToStr(campo) +
                         " Buffer = " + (segredo ? std::string("***") : texto) + " Tam.Min = " + sys::IntToStr(minimo) +
                         " Tam.Max = " + sys::IntToStr(maximo),
                     true);
            if (sts == 10000) {
                // An answer prepared by DefinirResposta, as CHQ and CNC do, becomes the starting
                // value. The events receive it as a suggestion, and a command that asks nothing
                // sends it back unchanged.
                if (campo > 0) resposta = Resposta(campo);
                const std::string pessoas = TextoPessoas(texto);
                auto campoHost = [&](TOrviTEFDCliSiTefOperacaoCampo op) {
                    // Bounded by the field's maximum and by the library's buffer:
                    // a longer answer is refused and asked again.
                    const std::size_t limite =
                        std::min<std::size_t>(maximo > 0 ? static_cast<std::size_t>(maximo) : kTamanhoBuffer - 1,
                                              kTamanhoBuffer - 1);
                    const std::string inicial = resposta;
                    for (int tentativa = 0;; ++tentativa) {
                        // Each attempt starts from the prepared answer and not from the text just
                        // refused.
                        std::string r = inicial;
                        liberado([&] { OnObtemCampo(pessoas, minimo, maximo, campo, op, r, digitado, voltar); });
                        // Length is measured in the code page the library receives: "ção" counts
                        // as 3, although it takes 5 bytes in UTF-8. The size doesn't matter when
                        // the user went back or gave no answer.
                        if (!digitado || voltar || sys::Utf8ToCp1252(r).size() <= limite) {
                            resposta = r;
                            break;
                        }
                        GravaLog("Resposta de " + sys::IntToStr(static_cast<std::int64_t>(sys::Utf8ToCp1252(r).size())) +
                                 " caracteres recusada (máximo " + sys::IntToStr(static_cast<std::int64_t>(limite)) + ")");
                        // With TentativasMaximas 3, the third answer that is too long ends the
                        // loop and counts as no answer, which cancels the dialogue. Zero or a
                        // negative setting still allows one attempt.
                        if (tentativa + 1 >= std::max(1, o.TentativasMaximas)) {
                            resposta.clear();
                            digitado = false;
                            break;
                        }
                    }
                    respostaDigitada = true;
                };
                switch (comando) {
                    case 0: {
                        // These fields are stored as flags, with "True" in place of the text.
                        // ConteudoToProperty tests for exactly that in field 29.
                        if (campo == 15 || campo == 25 || campo == 29) resp.GravaInformacao(campo, "True");
                        else resp.GravaInformacao(campo, texto);
                        // The response is saved to disk as soon as one of these fields arrives,
                        // while the dialogue is still running.
                        if (campo == 1 || campo == 133 || campo == 952) {
                            std::string arq;
                            CopiarResposta(arq);
                            // CopiarResposta has just forgotten the name. Putting it back makes
                            // the next of these fields rewrite the same file and lets apagarCopia
                            // delete it if the dialogue fails.
                            fArqBackup = arq;
                        }
                        // Marks a reprint, for which FinalizarTransacao sends the library nothing.
                        if (campo >= 56 && campo <= 58) fReimpressao = true;
                        // From here on, a message to both displays also lets the host interrupt
                        // the wait.
                        if (campo == 107) aguardaCliente = true;
                        // Marks a cancellation. FinalizarTransacao then sends a confirmation even
                        // when it is called to undo.
                        if (campo == 110) fCancelamento = true;
                        break;
                    }
                    case 1: o.DoExibeMsg(opmExibirMsgOperador, pessoas, campo == 5005); break;
                    case 2: o.DoExibeMsg(opmExibirMsgCliente, pessoas, campo == 5005); break;
                    case 3:
                        o.DoExibeMsg(opmExibirMsgOperador, pessoas, campo == 5005);
                        o.DoExibeMsg(opmExibirMsgCliente, pessoas, campo == 5005);
                        if (aguardaCliente) {
                            interromper = false;
                            if (o.OnAguardaResp) o.OnAguardaResp("52", 0, interromper);
                            if (interromper) {
                                continua = -1;
                                // Stopping the wait for the customer isn't enough: the transaction
                                // is also finalised as not confirmed after the loop. Interrupting
                                // in command 23 doesn't ask for that.
                                cancelarAoFim = true;
                            }
                        }
                        break;
                    // The title comes in a command of its own, before the menu. It is kept until
                    // command 14 clears it or another title replaces it.
                    case 4: titulo = texto; break;
                    case 11: o.DoExibeMsg(opmRemoverMsgOperador, ""); break;
                    case 12: o.DoExibeMsg(opmRemoverMsgCliente, ""); break;
                    case 13:
                        o.DoExibeMsg(opmRemoverMsgOperador, "");
                        o.DoExibeMsg(opmRemoverMsgCliente, "");
                        break;
                    case 14: titulo.clear(); break;
                    case 20: {
                        const int r = o.DoExibeMsg(opmYesNo, texto.empty() ? "CONFIRMA ?" : pessoas);
                        // The library expects "0" for yes and "1" for no. Closing the question in
                        // any other way counts as no.
                        resposta = r == mrYes ? "0" : "1";
                        // An interruption stays set from round to round and keeps sending -1. A
                        // "no" on this field clears it, so the next call sends 0 and the dialogue
                        // goes on.
                        if (campo == 5013 && resposta == "1") interromper = false;
                        break;
                    }
                    case 21: {
                        std::vector<std::string> opcoes;
                        // Empty pieces are dropped, so a ";" at the end doesn't show a blank
                        // option. "1:Debito;2:Credito;" gives two options.
                        for (auto& op : util::SplitString(texto, ";"))
                            if (!op.empty()) opcoes.push_back(op);
                        int item = -1;
                        liberado([&] { OnExibeMenu(TextoPessoas(titulo), opcoes, item, voltar); });
                        if (!voltar) {
                            // The index starts at -1, so a menu closed without a choice lands
                            // here. It counts as no answer and cancels.
                            if (item < 0 || item >= static_cast<int>(opcoes.size())) digitado = false;
                            else {
                                const std::string& l = opcoes[static_cast<std::size_t>(item)];
                                // The library wants the code before the colon: choosing
                                // "2:Credito" sends "2". An option without a colon is sent whole.
                                resposta = l.substr(0, l.find(':'));
                            }
                        }
                        break;
                    }
                    case 22: o.DoExibeMsg(opmOK, texto.empty() ? "PRESSIONE <ENTER>" : pessoas); break;
                    case 23:
                        interromper = false;
                        if (o.OnAguardaResp) o.OnAguardaResp("23", 0, interromper);
                        if (interromper) continua = -1;
                        break;
                    case 30:
                        campoHost(tcString);
                        // The typed value is also kept in the response, because the library gets
                        // it as an answer and ConteudoToProperty can read it only from Conteudo.
                        resp.GravaInformacao(campo, resposta);
                        break;
                    case 31: campoHost(tcCMC7); break;
                    case 34: {
                        campoHost(tcDouble);
                        // The number is read and rewritten in the library's format: 1234.5 goes
                        // out as "1.234,50". Text that isn't a number becomes "0,00".
                        resposta = ValorSiTef(sys::StrToFloatDef(util::Trim(resposta), 0));
                        break;
                    }
                    case 35: campoHost(tcBarCode); break;
                    case 41: campoHost(tcStringMask); break;
                    case 50: o.DoExibeQRCode(texto); break;
                    case 51: o.DoExibeQRCode(""); break;
                    case 52:
                        interromper = false;
                        if (o.OnAguardaResp) o.OnAguardaResp("52", 0, interromper);
                        if (interromper) {
                            continua = -1;
                            cancelarAoFim = true;
                        }
                        break;
                    default: break;
                }
            } else {
                GravaLog("*** ContinuaFuncaoSiTefInterativo, Finalizando: STS = " + sys::IntToStr(sts));
            }
            // Going back is tested first, so it wins over a missing answer or an interruption in
            // the same round.
            if (voltar) continua = 1;
            else if (!digitado || interromper) continua = -1;
            // After going back or leaving a question unanswered, messages still on the displays
            // belong to a step that is over, so both are removed.
            if ((voltar && sts == 10000) || !digitado) {
                o.DoExibeMsg(opmRemoverMsgOperador, "");
                o.DoExibeMsg(opmRemoverMsgCliente, "");
            }
            // Replaces the library's text with the answer. A command without an answer must send
            // an empty buffer, or its own text would go back as a reply.
            buffer = resposta;
        } while (sts == 10000);
    } catch (...) {
        apagarCopia();
        fim();
        throw;
    }
    // An approved payment keeps the dialogue's copy until its own copy replaces
    // it (CopiarResposta): never a moment without one for a kill to lose.
    if (sts != 0 || !TransacaoDePagamento(Req().Header()) || cancelarAoFim) apagarCopia();
    // An interrupted wait is undone here without waiting for NCN. The document is then marked as
    // processed, so a later call for it sends nothing.
    if (cancelarAoFim) FinalizarTransacao(false, Req().DocumentoVinculado(), "");
    fim();
    if (LogDebug) GravaLog(resp.Conteudo.Texto());
    // Only now is the content complete. Until this call the properties don't reflect the fields
    // received in this dialogue.
    resp.ConteudoToProperty();
    UltimoSTS = sts;
    return sts;
}

int TOrviTEFDCliSiTef::Executar(const std::string& operacao, int funcao, const std::string& restricoes,
                                const std::string& documento, double valor) {
    int sts = AbrirFuncaoSiTef(operacao, funcao, restricoes, documento, valor);
    // Any status other than 10000 from the opening call is already final, so an error at that
    // point is reported without entering the dialogue.
    if (sts == 10000) sts = ConduzirFuncaoSiTef();
    if (sts != 0) TratarErroRetorno(sts);
    return sts;
}

void TOrviTEFDCliSiTef::TratarErroRetorno(int sts) {
    const std::string texto = fAPI.TraduzirErroTransacao(sts);
    // The text is shown only if the host wants errors displayed. The status still goes back to the
    // caller through Executar.
    if (ExibirErroRetorno && !texto.empty()) Owner().DoExibeMsg(opmOK, texto);
}

void TOrviTEFDCliSiTef::ATV() {
    if (Executar("ATV", OperacaoATV, "", "", 0) == 0) ProcessarResposta();
}

bool TOrviTEFDCliSiTef::ADM() {
    const bool ok = Executar("ADM", OperacaoADM, Restricoes, "", 0) == 0;
    if (ok) ProcessarResposta();
    return ok;
}

bool TOrviTEFDCliSiTef::CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                            int) {
    // An amount of 0 skips the check and is passed on as "0,00".
    if (valor != 0) VerificarValorTransacao(valor);
    const bool ok =
        Executar("CRT", OperacaoCRT, Restricoes.empty() ? "[10]" : Restricoes, documentoVinculado, valor) == 0;
    // An approval can still end as false here, when ProcessarRespostaPagamento refuses it as
    // incomplete.
    return ok && ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

bool TOrviTEFDCliSiTef::CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
                            const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa,
                            TDateTime dataCheque, const std::string& banco, const std::string& agencia,
                            const std::string& agenciaDC, const std::string& conta, const std::string& contaDC,
                            const std::string& cheque, const std::string& chequeDC, const std::string& compensacao) {
    if (valor != 0 && !documentoVinculado.empty()) VerificarValorTransacao(valor);
    DefinirResposta(501, tipoPessoa == 'J' ? "1" : "0");
    // The optional data is prepared only if given. What is missing isn't answered here, so the
    // library's question reaches the host without a suggestion from this call.
    if (!documentoPessoa.empty()) DefinirResposta(502, util::OnlyNumbers(documentoPessoa));
    if (dataCheque > 0) DefinirResposta(506, sys::FormatDateTime("ddmmyyyy", dataCheque));
    if (!util::Trim(cmc7).empty()) DefinirResposta(517, "1:" + cmc7);
    else
        DefinirResposta(517, "0:" + Digitos(compensacao, 3) + Digitos(banco, 3) + Digitos(agencia, 4) +
                                 Digitos(agenciaDC, 1) + Digitos(conta, 10) + Digitos(contaDC, 1) +
                                 Digitos(cheque, 6) + Digitos(chequeDC, 1));
    const bool ok =
        Executar("CHQ", OperacaoCHQ, Restricoes.empty() ? "[15;25]" : Restricoes, documentoVinculado, valor) == 0;
    // The result can be ignored: the one case that returns false applies to "CRT" requests, so for
    // a cheque this call returns true.
    if (ok) ProcessarRespostaPagamento(indiceFPG_ECF, valor);
    return ok;
}

bool TOrviTEFDCliSiTef::CNC(const std::string&, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
                            const std::string&) {
    // The data of the original transaction is prepared as answers. The dialogue offers it when the
    // library asks for these fields, so the operator needn't type it again.
    DefinirResposta(146, sys::FormatFloat("0.00", valor));
    DefinirResposta(147, sys::FormatFloat("0.00", valor));
    DefinirResposta(515, sys::FormatDateTime("ddmmyyyy", dataHoraTransacao));
    DefinirResposta(516, nsu);
    const bool ok = Executar("CNC", OperacaoCNC, Restricoes.empty() ? "[10]" : Restricoes, "", valor) == 0;
    if (ok) ProcessarResposta();
    return ok;
}

bool TOrviTEFDCliSiTef::PRE(double valor, const std::string&, int) {
    const bool ok = Executar("PRE", OperacaoPRE, Restricoes, "", valor) == 0;
    if (ok) ProcessarResposta();
    return ok;
}

bool TOrviTEFDCliSiTef::CDP(const std::string& entidadeCliente, std::string& resposta) {
    const std::string e = util::UpperCase(util::Trim(entidadeCliente));
    // "F" asks for a CPF, "J" for a CNPJ, and anything else, including an empty text, for a mobile
    // number.
    const int tipo = e == "F" ? 1 : e == "J" ? 2 : 3;
    resposta = fAPI.ObtemDadoPinPadDiretoEx(tipo, PinPadChaveAcesso, PinPadIdentificador);
    return !resposta.empty();
}

void TOrviTEFDCliSiTef::ExibirMensagemPinPad(const std::string& msgPinPad) {
    const int sts = fAPI.DefineMensagemPermanentePinPad(msgPinPad);
    // Unlike DefineMensagemPermanentePinPad, which hands the status back, this method turns a
    // failure into an exception.
    const std::string texto = sts != 0 ? fAPI.TraduzirErroTransacao(sts) : std::string();
    if (!texto.empty()) throw EOrviTEFDErro(texto);
}

int TOrviTEFDCliSiTef::DefineMensagemPermanentePinPad(const std::string& mensagem) {
    return fAPI.DefineMensagemPermanentePinPad(mensagem);
}

int TOrviTEFDCliSiTef::ObtemQuantidadeTransacoesPendentes(TDateTime data, const std::string& cupomFiscal) {
    return fAPI.ObtemQuantidadeTransacoesPendentes(data, cupomFiscal);
}

int TOrviTEFDCliSiTef::EnviaRecebeSiTefDireto(short redeDestino, short funcaoSiTef, short offsetCartao,
                                              const std::string& dadosTx, std::string& dadosRx,
                                              short& codigoResposta, short tempoEsperaRx,
                                              const std::string& cupomFiscal, bool confirmar) {
    GravaLog("EnviaRecebeSiTefDireto -> Rede:" + std::to_string(redeDestino) + ", Funcao:" + std::to_string(funcaoSiTef) +
                 ", OffSetCartao:" + std::to_string(offsetCartao) + ", DadosTX:" + dadosTx + ", TimeOut" +
                 std::to_string(tempoEsperaRx) + " Cupom:" + cupomFiscal + ", " + (confirmar ? "Confirmar" : "NAO Confirmar"),
             true);
    return fAPI.EnviaRecebeSiTefDireto(redeDestino, funcaoSiTef, offsetCartao, dadosTx, dadosRx, codigoResposta,
                                       tempoEsperaRx, cupomFiscal, confirmar, Operador, sys::Now());
}

int TOrviTEFDCliSiTef::ValidaCampoCodigoEmBarras(const std::string& dados, short& tipo) {
    GravaLog("ValidaCampoCodigoEmBarras -> Dados:" + dados, true);
    return fAPI.ValidaCampoCodigoEmBarras(dados, tipo);
}

bool TOrviTEFDCliSiTef::VerificaPresencaPinPad() {
    GravaLog("VerificaPresencaPinpad", true);
    return fAPI.VerificaPresencaPinPad();
}

std::string TOrviTEFDCliSiTef::ObtemDadoPinPadDiretoEx(int tipoDocumento, const std::string& chaveAcesso,
                                                       const std::string& identificador) {
    return fAPI.ObtemDadoPinPadDiretoEx(tipoDocumento, chaveAcesso, identificador);
}

void TOrviTEFDCliSiTef::CNF(const std::string&, const std::string&, const std::string& finalizacao,
                            const std::string& documentoVinculado) {
    // The finalizacao text travels as the library's additional parameter. The first two arguments
    // aren't used, here or in NCN.
    FinalizarTransacao(true, documentoVinculado, finalizacao);
}

void TOrviTEFDCliSiTef::NCN(const std::string&, const std::string&, const std::string& finalizacao, double,
                            const std::string& documentoVinculado) {
    FinalizarTransacao(false, documentoVinculado, finalizacao);
}

void TOrviTEFDCliSiTef::FinalizarTransacao(bool confirma, const std::string& documentoVinculado,
                                           const std::string& paramAdic) {
    TOrviTEFD& o = Owner();
    // The prepared answers belong to one transaction. They are dropped before the early returns
    // below, so even a reprint doesn't leave them to the next request.
    Respostas.clear();
    fRequisicaoIniciada = false;
    if (fReimpressao) return;
    // A document is finalised once per opened function. It is noted before the library is called,
    // so a repeated CNF or NCN has no effect, even if the first call threw.
    if (fDocumentosProcessados.find(documentoVinculado + "|") != std::string::npos) return;
    fDocumentosProcessados += documentoVinculado + "|";
    TDateTime fiscal;
    if (DataHoraFiscal != 0) {
        fiscal = DataHoraFiscal;
        // A fiscal date set by the host serves one finalisation and is then reset, so the next
        // transaction doesn't inherit it.
        DataHoraFiscal = 0;
    } else {
        fiscal = Resp().DataHoraTransacaoComprovante;
        // A receipt date that is missing or too old is replaced by now. With now at 45000.6 the
        // limit is 44997: a receipt at 44997.0 is replaced and one at 44997.4 is kept.
        if (fiscal <= std::floor(o.Agora()) - 3) fiscal = o.Agora();
    }
    const std::string data = sys::FormatDateTime("yyyymmdd", fiscal), hora = sys::FormatDateTime("hhnnss", fiscal);
    // A cancellation has to be confirmed to take effect, so it is sent as 1 even when the caller
    // asked to undo. The message below then reports success.
    const bool enviar = confirma || fCancelamento;
    GravaLog("*** FinalizaTransacaoSiTefInterativo. Confirma: " + std::string(enviar ? "SIM" : "NAO") +
             " Documento: " + documentoVinculado + " Data: " + data + " Hora: " + hora);
    fAPI.FinalizaFuncaoSiTefInterativo(enviar ? 1 : 0, documentoVinculado, data, hora, paramAdic);
    if (confirma) return;
    if (fCancelamento) {
        o.DoExibeMsg(opmOK, "Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, favor solicitar o último "
                            "cupom.\r\n" +
                                Resp().NSU + "\r\nNo caso da Cielo, utilize apenas os 6 últimos dígitos");
        return;
    }
    // The message depends on the printer state. If reading it throws, 'O' is assumed, so the user
    // still gets a message, without the request to keep the coupon.
    char estado = 'O';
    try {
        estado = o.EstadoECF();
    } catch (const std::exception&) {
        estado = 'O';
    }
    o.DoExibeMsg(opmOK, estado == 'O' ? "Transação T.E.F. não efetuada."
                                      : "Transação T.E.F. não efetuada.\r\nFavor reter o Cupom");
}

void TOrviTEFDCliSiTef::ProcessarResposta() {
    TOrviTEFD& o = Owner();
    GravaLog(Name + " ProcessarResposta: " + Req().Header());
    o.SetEstadoResp(respProcessando);
    // Without receipt lines there is nothing to print, and the pending list isn't touched.
    if (Resp().QtdLinhasComprovante <= 0) return;
    // On a list of its own: the card payments of the sale still pending are
    // neither reported with this receipt nor dropped after it.
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    TOrviTEFDRespostasPendentes guardadas;
    std::swap(guardadas, pendentes);
    // The swap leaves an empty list, so the balance is copied over for code that reads it while
    // the receipt is printed.
    pendentes.SaldoAPagar = guardadas.SaldoAPagar;
    // Clears the receipt's own entry before swapping back, so it doesn't end up in guardadas. It
    // runs on success and on exception, since the sale's payments would otherwise be lost with the
    // local list.
    auto restaurar = [&] {
        pendentes.Clear();
        std::swap(guardadas, pendentes);
    };
    // The list takes ownership of its entries, so it gets a copy and the client keeps its own
    // response.
    auto copia = CriarResposta(Tipo());
    copia->Assign(Resp());
    pendentes.Add(std::move(copia));
    try {
        ImprimirRelatorio();
        if (o.OnDepoisConfirmarTransacoes) o.OnDepoisConfirmarTransacoes(pendentes);
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

bool TOrviTEFDCliSiTef::ProcessarRespostaPagamento(const std::string& indiceFPG_ECF, double valor) {
    TOrviTEFD& o = Owner();
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    if (Req().Header() == "CRT" && RecusarAprovacaoIncompleta(valor)) {
        // Undone: the dialogue's copy goes with it.
        if (!fArqBackup.empty() && ArquivoExiste(fArqBackup)) ApagarArquivoQuieto(fArqBackup);
        fArqBackup.clear();
        Resp().Clear();
        return false;
    }
    Resp().SetIndiceFPG_ECF(indiceFPG_ECF);
    std::string arq;
    // Written before the payment joins the pending list, so an approved payment is on disk before
    // the registration below can fail.
    CopiarResposta(arq);
    Resp().ViaClienteReduzida = o.ImprimirViaClienteReduzida;
    auto copia = CriarResposta(Tipo());
    copia->Assign(Resp());
    // The list owns the copy, and this reference points into it. The registration works on the
    // listed entry and not on the client's response, which the next request clears.
    TOrviTEFDResp& pendente = pendentes.Add(std::move(copia));
    if (o.AutoEfetuarPagamento() &&
        !RegistrarPagamentoECF(indiceFPG_ECF, valor, pendente, pendentes.Count() + 1,
                               "Erro na impressão.\r\nDeseja tentar novamente ?", true))
        return true;
    // With several payments, the coupon is closed by the one that brings the remaining balance to
    // zero or below. Printing follows the closing. If registration failed above, the method has
    // already returned true: the payment stays approved and pending, and the coupon stays open.
    if (pendentes.SaldoRestante() <= 0 && o.AutoFinalizarCupom()) {
        o.FinalizarCupom();
        o.ImprimirTransacoesPendentes();
    }
    return true;
}

}  // namespace devices::tef
