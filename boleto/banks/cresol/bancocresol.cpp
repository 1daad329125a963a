// Cresol (133): CNAB 240 remittance and return. The payer kind and interest
// code the segments need are worked out in locals: titles are not changed.
#include "boleto/banks/cresol/bancocresol.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/banks/cresol/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Left-pads s with zeros to exactly n characters, so "123" in 5 becomes "00123" and an empty s
// becomes all zeros. A value that is too long throws, naming the title and field, instead of being
// cut.
std::string Zeros(const TOrviTitulo& t, const std::string& s, std::size_t n, const char* campo) {
    // The check must come before the subtraction below: with s longer than n, the unsigned n -
    // s.size() would wrap to a huge length.
    if (s.size() > n)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    return std::string(n - s.size(), '0') + s;
}

std::string Data8(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

}  // namespace

TOrviBancoCresol::TOrviBancoCresol(TOrviBanco& owner) : TOrviBancoCresolSCRS(owner) {}

// Zero or negative percentages give "1". Segment R can still be written then, because a second or
// third discount is enough to call for it.
std::string TOrviBancoCresol::DefineCodigoMulta(const TOrviTitulo& t) { return t.PercentualMulta <= 0 ? "1" : "2"; }

// Column where the nosso número starts in a return line, counted from 1. In CNAB 240 it is 38, the
// column where segment P writes eight zeros ahead of the number itself at 46.
int TOrviBancoCresol::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 38 : 71; }

// The carteira is not printed here, but it still counts in the digit, because the inherited
// CalcularDigitoVerificador runs over carteira plus number.
std::string TOrviBancoCresol::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoCresol::GerarRegistroHeader240(int numeroRemessa) {
    // Puts fpNome back when the method ends, also when the base header throws. The bank's usual
    // name is needed later, for instance in the error text of LerRetorno240.
    struct Restaura {
        std::string& nome;
        std::string antes;
        ~Restaura() { nome = antes; }
    } restaura{fpNome, fpNome};
    // The header opens a new file, so the counters restart here. GerarRegistroTransacao240
    // continues QtdRegsLote from this point, which is why the header must be generated before any
    // title.
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = 0;
    fpNome = "CRESOL CONFEDERAÇÃO";
    return TOrviBancoCresolSCRS::GerarRegistroHeader240(numeroRemessa);
}

// Returns segments P and Q, plus R when needed, joined by CRLF with none after the last. Values
// reach Escrever in the order of the fields in registros240.h that take one, so both lists must
// change together.
std::string TOrviBancoCresol::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string nn = t.NossoNumero();
    // Also true for an empty number, since find_first_not_of then finds nothing. Such a number
    // goes out without a check digit; any other gets one appended, so 11 digits fill the 12
    // columns from 46.
    const bool zeros = nn.find_first_not_of('0') == std::string::npos;
    const std::string nosso = zeros ? nn : nn + CalcularDigitoVerificador(t);
    // The same movement code goes into every segment of the title. An occurrence not listed in the
    // switch is sent as "01".
    const char* movimento = "01";
    switch (t.OcorrenciaOriginal.Tipo) {
        case toRemessaBaixar: movimento = "02"; break;
        case toRemessaConcederAbatimento: movimento = "04"; break;
        case toRemessaCancelarAbatimento: movimento = "05"; break;
        case toRemessaAlterarVencimento: movimento = "06"; break;
        case toRemessaProtestar: movimento = "09"; break;
        case toRemessaCancelarInstrucaoProtestoBaixa: movimento = "10"; break;
        case toRemessaCancelarInstrucaoProtesto: movimento = "11"; break;
        default: break;
    }
    // Stays null only until the switch ends: a kind of issue without a code throws, so Escrever
    // never receives a null pointer. The codes do not follow the order of the cases.
    const char* emissao = nullptr;
    switch (c.ResponEmissao) {
        case tbCliEmite: emissao = "2"; break;
        case tbBancoEmite: emissao = "1"; break;
        case tbBancoReemite: emissao = "3"; break;
        case tbBancoNaoReemite: emissao = "4"; break;
        default:
            throw EOrviBoleto(TituloCampo(t, "emissão") + ": sem código para esta emissão no layout");
    }
    // The payer's kind by its document, for this record only.
    const std::string documento = LettersDigitsUpper(s.CNPJCPF);
    // A CPF has 11 characters and a CNPJ 14, so 12 or more means a company. The title's own Pessoa
    // is not consulted. Letters are kept in the document because a CNPJ may contain them.
    const bool juridica = documento.size() >= 12;
    static constexpr const char* kEspecies[][2] = {{"CH", "01"}, {"DM", "02"}, {"DMI", "02"}, {"DS", "04"},
                                                   {"DSI", "04"}, {"DR", "06"}, {"LC", "07"},  {"NP", "12"},
                                                   {"RC", "17"}, {"ND", "19"}, {"BDP", "32"}};
    // Kept when no row matches. The comparison is exact, with no trimming or change of case.
    std::string especie = "99";
    for (const auto& row : kEspecies)
        if (t.EspecieDoc == row[0]) especie = row[1];
    const bool comDesconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0;
    // Decides the code and the days together: 5 days give "1" and "05", none gives "3" and "00".
    // More than 99 days makes Zeros throw.
    const bool protesto = t.DiasDeProtesto() > 0;
    // A code already set on the title wins. It is derived from CodigoMoraJuros only when empty and
    // interest is charged, and a kind other than the two below is then refused. With no code and
    // no interest, segment P gets "0".
    std::string codigoMora = t.CodigoMora();
    if (codigoMora.empty() && t.ValorMoraJuros > 0) {
        if (t.CodigoMoraJuros == cjValorDia) codigoMora = "1";
        else if (t.CodigoMoraJuros == cjTaxaMensal) codigoMora = "2";
        else throw platform::sys::Exception("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !");
    }
    // Eight zeros stand for "no date", used when there is no interest or its date is unset.
    const std::string dataJuros =
        t.ValorMoraJuros > 0 && detail::DataDaMora(t) > 0 ? Data8(detail::DataDaMora(t)) : std::string("00000000");
    // Counts in a local so that the lot's counter moves only after all segments are built. From
    // QtdRegsLote 3, P gets 4, Q gets 5 and R, if present, 6. The increments sit inside braced
    // lists, which C++ evaluates left to right.
    int registro = QtdRegsLote;
    std::string out = Escrever(
        cresol240::kSegmentoP,
        {fpNumero, ++registro, movimento, Zeros(t, DigitsOnly(c.Agencia()), 5, "agência"),
         Zeros(t, DigitsOnly(c.Conta()), 12, "conta"),
         c.ContaDigito.empty() ? std::string("0") : c.ContaDigito.substr(0, 1),
         nosso, util::Copy(t.Carteira(), 1, 1), emissao, t.CarteiraEnvio == tceBanco ? "1" : "2", t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), especie, t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         codigoMora.empty() ? std::string("0") : codigoMora.substr(0, 1), dataJuros, Cents(t.ValorMoraJuros),
         TipoDescontoToString(t.TipoDesconto), comDesconto ? Data8(detail::DataDoDesconto(t)) : std::string("00000000"),
         t.ValorDesconto > Currency() ? NumeroCampo(Cents(t.ValorDesconto), 15, TituloCampo(t, "valor do desconto"))
                                      : std::string(15, '0'),
         t.ValorIOF, t.ValorAbatimento, t.SeuNumero.view(), protesto ? "1" : "3",
         protesto ? Zeros(t, std::to_string(t.DiasDeProtesto()), 2, "dias de protesto") : std::string("00")},
        &t);
    // The document is padded to the field's 15 columns: a CPF gets four leading zeros, a CNPJ one.
    out += "\r\n" + Escrever(cresol240::kSegmentoQ,
                             {fpNumero, ++registro, movimento, juridica ? "2" : "1",
                              Zeros(t, documento, 15, "inscrição do pagador"), s.NomeSacado,
                              s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                              Zeros(t, DigitsOnly(s.CEP), 8, "CEP do pagador"), s.Cidade, s.UF},
                             &t);
    const bool desconto2 = t.TipoDesconto2() != tdNaoConcederDesconto;
    const bool desconto3 = t.TipoDesconto3() != tdNaoConcederDesconto;
    // Segment R is optional. When only the fine calls for it, the dates and amounts of discounts 2
    // and 3 go out as zeros.
    if (desconto2 || desconto3 || t.PercentualMulta > 0) {
        out += "\r\n" + Escrever(
                            cresol240::kSegmentoR,
                            {fpNumero, ++registro, movimento, TipoDescontoToString(t.TipoDesconto2()),
                             desconto2 && t.DataDesconto2() > 0 ? Data8(t.DataDesconto2()) : std::string("00000000"),
                             desconto2 ? Cents(t.ValorDesconto2()) : 0, TipoDescontoToString(t.TipoDesconto3()),
                             desconto3 && t.DataDesconto3() > 0 ? Data8(t.DataDesconto3()) : std::string("00000000"),
                             desconto3 ? Cents(t.ValorDesconto3()) : 0, DefineCodigoMulta(t),
                             DefineDataMulta(t, "ddmmyyyy"), t.PercentualMulta > 0 ? Cents(t.PercentualMulta) : 0},
                            &t);
    }
    // Reached only when no segment threw, so a refused title uses up no record numbers.
    QtdRegsLote = registro;
    return out;
}

// Checks the bank number and the segments first, then reads the header, clears the list and builds
// one title for each segment T visited. A file refused by those first checks leaves the current
// titles in place.
void TOrviBancoCresol::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty return gives an empty view, so the bank test below refuses it instead of front()
    // being called on an empty list.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    cooperativas::ExigeDetalhes(b, retorno);
    cooperativas::ExigeSegmentoU(b, retorno);
    // Position 58 of every segment T is a digit, checked before anything changes.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        // The loop leaves out the first and last lines, the file's header and trailer. Of the
        // rest, only segment T details carry the characteristic.
        if (!CampoIgual(l, 8, 1, "3") || !CampoIgual(l, 14, 1, "T")) continue;
        const std::string carac = Copy(l, 58, 1);
        if (!cooperativas::SoDigitos(carac))
            throw EOrviBoleto(cooperativas::LinhaDoRetorno(b, i) + ": a característica do título \"" + carac +
                              "\" não é um número");
    }
    // The document field is 14 wide, columns 19 to 32. A CPF sits at its right end, so its 11
    // characters start at 22, after three filler columns.
    const std::string documento =
        LettersDigitsUpper(CampoIgual(h, 18, 1, "2") ? Copy(h, 19, 14) : Copy(h, 22, 11));
    ValidarDadosRetorno("", "", false, documento);
    b.DataArquivo = ReadDateDe(h, 144, 8, DateForm::ddmmyyyy);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    // The payee is overwritten from the header only when the caller asked for it through
    // LeCedenteRetorno.
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 73, 30);
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.Convenio = TrimDe(h, 33, 20);
        c.SetAgencia(TrimDe(h, 53, 5));
        c.AgenciaDigito = Copy(h, 58, 1);
        c.SetConta(TrimDe(h, 59, 12));
        c.ContaDigito = Copy(h, 71, 1);
    }
    b.ListadeBoletos().Clear();

    // The title opened by the last segment T, which the segment after it completes. It is null
    // until the first T, so a detail that comes before one is skipped.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 8, 1, "3")) continue;
        if (CampoIgual(l, 14, 1, "T")) {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, fpTamanhoNumeroDocumento);
            t->SetCarteira(CampoDe(l, DefinePosicaoCarteiraRetorno(), fpTamanhoCarteira));
            static const TOrviCaracTitulo kCarac[] = {tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor};
            const int carac = static_cast<int>(ToIntDe(l, 58, 1, 0));
            // Codes start at 1 and the array at 0, so 3 gives tcCaucionada. Zero and 6 to 9 leave
            // the title's characteristic as it was created.
            if (carac >= 1 && carac <= 5) t->CaracTitulo = kCarac[carac - 1];
            // Zeros mean no date was sent; the title then keeps the due date it was created with.
            if (!CampoIgual(l, 74, 8, "00000000")) t->SetVencimento(ReadDateDe(l, 74, 8, DateForm::ddmmyyyy));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SetNossoNumero(DefineNossoNumeroRetorno(l));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            // The type must be set before the loop below, which uses it to look up the text of
            // each rejection reason.
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            // Five reasons of two characters each, at 214, 216, 218, 220 and 222. Blank and "00"
            // slots are skipped, and both lists grow together, so the same index gives a code and
            // its description.
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                if (m == "00" || util::Trim(m).empty()) continue;
                t->MotivoRejeicaoComando.push_back(m);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, m));
            }
        } else if (t) {
            // Any detail that is not a T arrives here and is read with the columns of segment U.
            t->ValorIOF = Valor(l, 63, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorRecebido = Valor(l, 78, 15);
            t->ValorPago = t->ValorRecebido;
            t->ValorCreditado = Valor(l, 93, 15);
            // As with the due date, eight zeros leave the field untouched.
            if (!CampoIgual(l, 138, 8, "00000000")) t->DataOcorrencia = ReadDateDe(l, 138, 8, DateForm::ddmmyyyy);
            if (!CampoIgual(l, 146, 8, "00000000")) t->DataCredito = ReadDateDe(l, 146, 8, DateForm::ddmmyyyy);
        }
    }
}

}  // namespace boleto
