// Base answers of the layout slots: identity, species and Define* codes,
// nosso número digit, payee checks, remittance file name and return checks.
#include "boleto/bancoclass.h"

#include <algorithm>
#include <cmath>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/bancos.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

// Stores the address and calls nothing on it: the first layout is made while its owner is still
// being constructed.
TOrviBancoClass::TOrviBancoClass(TOrviBanco& owner) : fpAOwner(&owner) {}

// Loads a bank's fixed data from one table row. It overwrites sizes, versions and density set
// earlier through TOrviBanco, so it has to run before such adjustments.
void TOrviBancoClass::AplicarIdentidade(const TOrviIdentidadeBanco& linha) {
    fpNomeClasse = linha.nomeClasse;
    fpNumero = linha.numero;
    fpDigito = linha.digito;
    fpNome = linha.nome;
    fpTamanhoMaximoNossoNum = linha.nossoNumero;
    fpTamanhoAgencia = linha.agencia;
    fpTamanhoConta = linha.conta;
    fpTamanhoCarteira = linha.carteira;
    fpTamanhoNumeroDocumento = linha.numeroDocumento;
    fpLayoutVersaoArquivo = linha.versaoArquivo;
    fpLayoutVersaoLote = linha.versaoLote;
    fpCodigosMoraAceitos = linha.moraAceitos;
    fpCodigosGeracaoAceitos = linha.geracaoAceitos;
    fpNumeroCorrespondente = linha.correspondente;
    fpCodParametroMovimento = linha.codParametroMovimento;
    fpModuloMultiplicadorInicial = linha.moduloInicial;
    fpModuloMultiplicadorFinal = linha.moduloFinal;
    fpDensidadeGravacao = linha.densidade;
    fpOrientacoesBanco.clear();
    // The list was cleared just before, so applying a second row does not pile up lines. A row
    // with no guidance text leaves it empty.
    if (linha.orientacao) fpOrientacoesBanco.emplace_back(linha.orientacao);
    fpTiposRetorno400 = linha.tiposRetorno400;
}

// Resolved through the owner on each call, so a layout sees the current settings and payee without
// holding copies of them.
TOrviBoleto& TOrviBancoClass::Boleto() const { return fpAOwner->OrviBoleto(); }
TOrviCedente& TOrviBancoClass::Cedente() const { return Boleto().Cedente(); }

// SetTipoCobranca compares the cached text with this result to tell a default from a text the user
// wrote. An override must therefore give the same answer each time for the same layout, or an old
// default would be kept as if it were the user's.
std::string TOrviBancoClass::GetLocalPagamento() {
    return "Pagar preferencialmente nas agencias do " + fpNome;
}

// Writes the interest as an integer with the decimal point implied by fpCasasDecimaisMoraJuros.
// With two decimals, 0.125 scales to 12.5 and gives 12, while 0.135 scales to 13.5 and gives 14.
std::string TOrviBancoClass::FormatarMoraJurosRemessa(int width, const TOrviTitulo& t) {
    // Half to even on the decimal value, not on its binary approximation.
    const double scaled = sys::RoundABNT(t.ValorMoraJuros * std::pow(10.0, fpCasasDecimaisMoraJuros), 0);
    return IntDigits(static_cast<std::int64_t>(scaled), static_cast<std::size_t>(width));
}

// The digits the check digit is computed over, wallet first: wallet "09" and number "00000000001"
// give "0900000000001". A bank with another rule replaces this step and keeps the rest of
// CalcularDigitoVerificador.
std::string TOrviBancoClass::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    return t.Carteira() + t.NossoNumero();
}

// Reads the result left in fpModulo, so it is meaningful only after Calcular() has run for the
// title in question.
std::string TOrviBancoClass::FormatarDigitoModulo() { return std::to_string(fpModulo.DigitoFinal()); }

std::string TOrviBancoClass::DefineCampoLivreCodigoBarras(const TOrviTitulo&) { return {}; }

// Fills both outputs on each path. When the bank issues the slip, the number is sent as zeros of
// the full width with digit "0", for example eleven zeros for a size of 11. Otherwise the title's
// own number goes out with its computed digit.
void TOrviBancoClass::DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero,
                                               std::string& digito) {
    nossoNumero.assign(1, '0');
    digito.assign(1, '0');
    if (Cedente().ResponEmissao == tbBancoEmite) {
        const int n = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
        // A negative size cast to size_t would become a huge length, hence the floor at zero.
        nossoNumero = std::string(static_cast<std::size_t>(std::max(n, 0)), '0');
        return;
    }
    nossoNumero = t.NossoNumero();
    // With no number there is nothing to compute a digit over, so "0" is sent instead of a digit
    // derived from the wallet alone.
    digito = nossoNumero.empty() ? "0" : CalcularDigitoVerificador(t);
}

// Builds the type 2 record from messages 1 to 4; message 0 is not written here, so fewer than two
// messages means no record and an empty result. The account digit, number and number digit go in
// unpadded: with 1, 11 and 1 characters they bring the line to 400, and other widths shift the
// final sequence number.
std::string TOrviBancoClass::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    if (t.Mensagem().size() < 2) return {};
    // A missing message still takes its 80 columns, so the fields after it keep their positions.
    // Accents go before the padding because an accented letter can take more than one byte and
    // would upset the width.
    auto linha = [&](std::size_t i) {
        return i < t.Mensagem().size() ? BlankRight(StripAccents(t.Mensagem()[i]), 80) : std::string(80, ' ');
    };
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviCedente& c = Cedente();
    // The record numbers itself registros + 1, so the caller passes the count of records already
    // written: 5 gives "000006".
    return std::string(1, '2') + linha(1) + linha(2) + linha(3) + linha(4) + "000000" + std::string(13, '0') + "000000" +
           std::string(13, '0') + std::string(7, ' ') + IntDigits(ToInt(t.Carteira(), 0), 3) +
           IntDigits(ToInt(DigitsOnly(c.Agencia()), 0), 5) + IntDigits(ToInt(DigitsOnly(c.Conta()), 0), 7) +
           c.ContaDigito + nosso + digito + IntDigits(registros + 1, 6);
}

// The same species has different codes in the two layouts: "DM" is "02" in CNAB 240 and "01" in
// CNAB 400. Matching ignores case and surrounding blanks.
std::string TOrviBancoClass::DefineEspecieDoc(const TOrviTitulo& t) {
    static const char* const k240[][2] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},  {"NF", "23"},  {"DD", "24"},
        {"CPR", "25"}};
    static const char* const k400[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                          {"REC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"},
                                          {"BDP", "32"}, {"OU", "99"}};
    const std::string especie = UpperAscii(TrimView(t.EspecieDoc));
    if (Boleto().LayoutRemessa == c240) {
        for (const auto& row : k240)
            if (especie == row[0]) return row[1];
        return "99";
    }
    for (const auto& row : k400)
        if (especie == row[0]) return row[1];
    // An unlisted species passes through exactly as typed, so a title may carry the bank's numeric
    // code directly. The CNAB 240 branch sends "99" instead.
    return t.EspecieDoc;
}

std::string TOrviBancoClass::DefineTipoSacado(const TOrviTitulo& t) {
    switch (t.Sacado().Pessoa) {
        case pFisica: return "01";
        case pJuridica: return "02";
        default: return "99";
    }
}

// One digit, where DefineTipoSacado gives two. An undefined guarantor is "0" and kept apart from
// pOutras, which is "9"; for the payer both fall under "99".
std::string TOrviBancoClass::DefineTipoSacadoAvalista(const TOrviTitulo& t) {
    switch (t.Sacado().SacadoAvalista.Pessoa) {
        case pFisica: return "1";
        case pJuridica: return "2";
        case pOutras: return "9";
        default: return "0";
    }
}

std::string TOrviBancoClass::DefineCarteiraEnvio(const TOrviTitulo& t) {
    return t.CarteiraEnvio == tceCedente ? "2" : "1";
}

// Gives two characters of instruction followed by two of days or a second instruction. The first
// case that applies wins: protest date, occurrence code "31", write-off date, then the two plain
// instructions. Due on the 10th with protest on the 15th and a blank Instrucao1 gives "0605".
std::string TOrviBancoClass::DefineInstrucoesProtesto(const TOrviTitulo& t) {
    auto codigo = [](const std::string& s) { return ZeroLeft(TrimView(s), 2); };
    // A day count the two-digit field cannot hold raises instead of being cut.
    auto dias = [&](TDateTime ate) { return NumeroCampo(WholeDays(t.Vencimento(), ate), 2, TituloCampo(t, "dias de protesto")); };
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        std::string instrucao = codigo(t.Instrucao1());
        // A blank instruction has been zero-filled to "00" by now, so blank and "00" both become
        // "06" when a protest date is present.
        if (instrucao == "00") instrucao = "06";
        return instrucao + dias(t.DataProtesto());
    }
    // The base TipoOcorrenciaToCodRemessa answers "01" for any kind, so "9999" arises only in a
    // layout with its own occurrence codes.
    if (TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == "31") return "9999";
    // Uses Instrucao2 and has no default code: blank with a write-off 30 days after the due date
    // gives "0030".
    if (t.DataBaixa > 0 && t.DataBaixa > t.Vencimento()) return codigo(t.Instrucao2()) + dias(t.DataBaixa);
    return codigo(t.Instrucao1()) + codigo(t.Instrucao2());
}

std::string TOrviBancoClass::DefineCaracTitulo(const TOrviTitulo& t) {
    switch (t.CaracTitulo) {
        case tcVinculada: return "2";
        case tcCaucionada: return "3";
        case tcDescontada: return "4";
        case tcVendor: return "5";
        default: return "1";
    }
}

std::string TOrviBancoClass::DefineCodigoNegativacao(const TOrviTitulo& t) {
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido: return "1";
        case cnProtestarUteis: return "2";
        case cnNaoProtestar: return "3";
        case cnNegativar: return "7";
        case cnNaoNegativar: return "8";
        default: return "0";
    }
}

std::string TOrviBancoClass::DefineTipoDiasProtesto(const TOrviTitulo& t) {
    return t.TipoDiasProtesto() == diCorridos ? "1" : "2";
}

std::string TOrviBancoClass::DefineAceite(const TOrviTitulo& t) { return t.Aceite == atSim ? "A" : "N"; }

// The order of the tests matters. A code written on the title wins even when there is no interest;
// next, zero interest gives "3" whatever the kind; only then does a monthly kind give "2" and the
// remaining ones "1".
std::string TOrviBancoClass::DefineCodigoMoraJuros(const TOrviTitulo& t) {
    if (!t.CodigoMora().empty()) return t.CodigoMora();
    if (t.ValorMoraJuros <= 0) return "3";
    if (t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjValorMensal) return "2";
    return "1";
}

namespace {

// The zero field takes its width from the format text, so "ddmmyyyy" gives eight zeros. This works
// for formats that produce as many characters as they have letters. The date is not formatted at
// all when zeros is set.
std::string DateOrZeros(TDateTime date, const std::string& fmt, bool zeros) {
    return zeros ? std::string(fmt.size(), '0') : sys::FormatDateTime(fmt, date);
}

}  // namespace

std::string TOrviBancoClass::DefineDataMoraJuros(const TOrviTitulo& t, const std::string& fmt) {
    return DateOrZeros(detail::DataDaMora(t), fmt, t.ValorMoraJuros <= 0 || detail::DataDaMora(t) <= 0);
}

// Currency() is a zero amount. DefineDataDesconto makes the same test, so a title without a
// discount sends "0" here and a zero-filled date there; change both together.
std::string TOrviBancoClass::DefineCodigoDesconto(const TOrviTitulo& t) {
    if (t.ValorDesconto <= Currency()) return "0";
    return t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1";
}

std::string TOrviBancoClass::DefineDataDesconto(const TOrviTitulo& t, const std::string& fmt) {
    return DateOrZeros(detail::DataDoDesconto(t), fmt, t.ValorDesconto <= Currency() || detail::DataDoDesconto(t) <= 0);
}

std::string TOrviBancoClass::DefineCodigoMulta(const TOrviTitulo& t) { return t.PercentualMulta <= 0 ? "0" : "2"; }

// Shares its test with DefineCodigoMulta, so a code "0" goes with a zero-filled date.
std::string TOrviBancoClass::DefineDataMulta(const TOrviTitulo& t, const std::string& fmt) {
    if (t.PercentualMulta <= 0) return std::string(fmt.size(), '0');
    return sys::FormatDateTime(fmt, detail::DataDaMulta(t));
}

// LerNossoNumeroCompleto makes a difference only for layouts that override
// DefineTamanhoNossoNumeroRetorno, as the base returns the full size either way.
std::string TOrviBancoClass::DefineNossoNumeroRetorno(std::string_view linha) {
    const int tamanho = Boleto().LerNossoNumeroCompleto ? fpTamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
    return Copy(linha, DefinePosicaoNossoNumeroRetorno(), tamanho);
}

// Asks the owner, which forwards to whichever layout it holds at the moment, rather than reading
// this object's own field.
int TOrviBancoClass::DefineTamanhoConta() { return fpAOwner->TamanhoConta(); }
int TOrviBancoClass::DefineTamanhoAgencia() { return fpAOwner->TamanhoAgencia(); }
// Positions for reading a return hang on LayoutRemessa, so that setting has to match the format of
// the file being read. With the other value, the Define* position methods point at unrelated
// columns.
int TOrviBancoClass::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 46 : 71; }
int TOrviBancoClass::DefineTamanhoNossoNumeroRetorno() { return fpTamanhoMaximoNossoNum; }
int TOrviBancoClass::DefinePosicaoCarteiraRetorno() { return Boleto().LayoutRemessa == c240 ? 39 : 22; }

// Rearranges eight characters into a dated text without checking them: "05032024" becomes
// "05/03/2024", ten characters as reserved.
std::string TOrviBancoClass::DefineDataOcorrencia(std::string_view linha) {
    CamposDaLinha campo(linha);
    std::string out;
    out.reserve(10);
    out.append(campo(138, 2)).append(1, '/');
    out.append(campo(140, 2)).append(1, '/');
    out.append(campo(142, 4));
    return out;
}

// Kept in place (25 characters): no allocation per title.
TOrviTextoCurto TOrviBancoClass::DefineSeuNumeroRetorno240(std::string_view linha) {
    CamposDaLinha campo(linha);
    TOrviTextoCurto seuNumero;
    seuNumero = campo(106, 25);
    return seuNumero;
}
// Punctuation and blanks are dropped, so an unfilled field comes back as an empty string.
std::string TOrviBancoClass::DefinerCnpjCPFRetorno240(std::string_view linha) {
    return DigitsOnly(Copy(linha, 19, 14));
}
std::string TOrviBancoClass::DefineNumeroDocumentoRetorno240(std::string_view linha) {
    return Copy(linha, 59, fpTamanhoNumeroDocumento);
}

int TOrviBancoClass::DefinePosicaoAgenciaRetorno() { return Boleto().LayoutRemessa == c240 ? 53 : 26; }

// Raises for CNAB 400, so a layout that reads an agency digit there must supply its own position.
// In CNAB 240 the agency starts at 53 and its digit is at 58, leaving five columns for the number.
int TOrviBancoClass::DefinePosicaoAgenciaDigiretorno() {
    if (Boleto().LayoutRemessa == c240) return 58;
    throw EOrviBoleto("Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!");
}

int TOrviBancoClass::DefinePosicaoContaRetorno() { return Boleto().LayoutRemessa == c240 ? 59 : 30; }

// Same rule as for the agency digit. In CNAB 240 the account runs from 59 up to this digit at 71,
// twelve columns.
int TOrviBancoClass::DefinePosicaoContaDigitoRetorno() {
    if (Boleto().LayoutRemessa == c240) return 71;
    throw EOrviBoleto("Método DefinePosicaoContaDigitoRetorno  não implementado CNAB400!");
}

void TOrviBancoClass::DefineRejeicaoComplementoRetorno(std::string_view linha, TOrviTitulo& t) {
    CamposDaLinha campos(linha);
    for (int pos = 214; pos <= 222; pos += 2) {
        const std::string_view campo = campos(pos, 2);
        // Blank (or control characters only), as Trim leaves nothing of it.
        if (campo == "00" ||
            std::all_of(campo.begin(), campo.end(), [](char ch) { return static_cast<unsigned char>(ch) <= ' '; }))
            continue;
        const std::string codigo(campo);
        // Code and description are pushed together so that equal indexes belong to each other. A
        // code that is not a number keeps its text here but is described as code 0.
        t.MotivoRejeicaoComando.push_back(codigo);
        t.DescricaoMotivoRejeicaoComando.push_back(
            fpAOwner->CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(codigo, 0))));
    }
}

void TOrviBancoClass::DefineCanalLiquidacaoRetorno240(std::string_view, TOrviTitulo&) {}

std::string TOrviBancoClass::DefineTipoInscricao() { return Cedente().TipoInscricao == pFisica ? "1" : "2"; }

std::string TOrviBancoClass::DefineResponEmissao() {
    switch (Cedente().ResponEmissao) {
        case tbBancoEmite: return "1";
        case tbBancoReemite: return "4";
        case tbBancoNaoReemite: return "5";
        default: return "2";
    }
}

std::string TOrviBancoClass::DefineCodigoConvenio(int width) {
    return ZeroLeft(Cedente().Convenio, static_cast<std::size_t>(width));
}
std::string TOrviBancoClass::DefineAgenciaDigito() { return ZeroLeft(Cedente().AgenciaDigito, 1); }
std::string TOrviBancoClass::DefineContaDigito() { return ZeroLeft(Cedente().ContaDigito, 1); }
// A missing digit becomes a space here, while the agency and account digits above become "0".
std::string TOrviBancoClass::DefineDigitoAgenciaConta() { return BlankLeft(Cedente().DigitoVerificadorAgenciaConta, 1); }

// Three blocks of 20, 20 and 29 characters, 69 in all. An override must keep that total or the
// header record changes length.
std::string TOrviBancoClass::DefineComplementoHeader240() {
    return std::string(20, ' ') + BlankRight("REMESSA-PRODUCAO", 20) + std::string(29, ' ');
}

std::string TOrviBancoClass::DefineCodigoCedenteHeader240() { return {}; }
std::string TOrviBancoClass::DefineTipoDocumento() { return Cedente().TipoDocumento == 2 ? "2" : "1"; }
// The printed form of acceptance, "S" or "N"; the remittance file uses DefineAceite, which says
// "A" for yes.
std::string TOrviBancoClass::DefineAceiteImpressao(const TOrviTitulo& t) { return t.Aceite == atSim ? "S" : "N"; }

// Like the checks that follow, returns quietly when the value is present and raises otherwise.
// These test presence only, not format or length.
void TOrviBancoClass::EhObrigatorioAgencia() {
    if (Cedente().Agencia().empty()) throw EOrviBoleto("Agência não informada");
}
void TOrviBancoClass::EhObrigatorioAgenciaDV() {
    if (Cedente().AgenciaDigito.empty()) throw EOrviBoleto("Dígito da agência não informado");
}
void TOrviBancoClass::EhObrigatorioConta() {
    if (Cedente().Conta().empty()) throw EOrviBoleto("Conta não informada");
}
void TOrviBancoClass::EhObrigatorioContaDV() {
    if (Cedente().ContaDigito.empty()) throw EOrviBoleto("Dígito da conta não informado");
}
void TOrviBancoClass::EhObrigatorioNomeBeneficiario() {
    if (Cedente().Nome.empty()) throw EOrviBoleto("Nome do cedente não informado");
}
// Looks at the web service filter, not at the payee as the checks above do.
void TOrviBancoClass::EhObrigatorioIndicadorSituacao() {
    if (Boleto().Configuracoes().WebService.Filtro().indicadorSituacao == isbNenhum)
        throw EOrviBoleto("IndicadorSituacao não informado");
}

// Runs the steps a bank can replace: MontarCampoCalculoDigito supplies the digits,
// FormatarDigitoModulo turns the result into text. fpModulo is shared by all calls on this layout,
// so CalculoPadrao() comes first to clear what an earlier title left, and the overrides follow
// because it would undo them.
std::string TOrviBancoClass::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    // Zero means "keep the standard multiplier"; a bank's row overrides it only with a positive
    // value.
    if (fpModuloMultiplicadorInicial > 0) fpModulo.MultiplicadorInicial = fpModuloMultiplicadorInicial;
    if (fpModuloMultiplicadorFinal > 0) fpModulo.MultiplicadorFinal = fpModuloMultiplicadorFinal;
    if (fpModuloMultiplicadorAtual > 0) fpModulo.MultiplicadorAtual = fpModuloMultiplicadorAtual;
    fpModulo.Documento = MontarCampoCalculoDigito(t);
    fpModulo.Calcular();
    return FormatarDigitoModulo();
}

// The base size is the same for any wallet, number or agreement. The arguments are there for banks
// whose size depends on them.
int TOrviBancoClass::CalcularTamMaximoNossoNumero(const std::string&, const std::string&, const std::string&) {
    return fpTamanhoMaximoNossoNum;
}

// Returns the enumerator's number, so reordering TOrviTipoDesconto would change the text produced.
std::string TOrviBancoClass::TipoDescontoToString(TOrviTipoDesconto tipo) { return std::to_string(static_cast<int>(tipo)); }
std::string TOrviBancoClass::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia) { return {}; }
// Without a bank's own table, any code maps to toRemessaRegistrar and the matching descriptions
// are empty.
TOrviTipoOcorrencia TOrviBancoClass::CodOcorrenciaToTipo(int) { return toRemessaRegistrar; }
std::string TOrviBancoClass::TipoOcorrenciaToCod(TOrviTipoOcorrencia) { return {}; }
std::string TOrviBancoClass::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia, int) { return {}; }
std::string TOrviBancoClass::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia, const std::string&) { return {}; }
std::string TOrviBancoClass::CompOcorrenciaOutrosDadosToDescricao(TOrviComplementoOcorrenciaOutrosDados) { return {}; }
std::string TOrviBancoClass::CompOcorrenciaOutrosDadosToCodigo(TOrviComplementoOcorrenciaOutrosDados) { return {}; }
TOrviTipoOcorrencia TOrviBancoClass::CodOcorrenciaToTipoRemessa(int) { return toRemessaRegistrar; }
std::string TOrviBancoClass::CodOcorrenciaToDescricao(int) { return std::string(); }

// Does nothing when fpLeRetorno is set. Otherwise it raises with the bank number in three digits,
// so bank 1 is shown as "001".
void TOrviBancoClass::SemLayoutRetorno(const char* layout) const {
    if (!fpLeRetorno)
        throw EOrviBoleto("Layout de retorno " + std::string(layout) + " do banco " + IntDigits(fpNumero, 3) + " - " +
                          fpNome + " não disponível");
}
std::string TOrviBancoClass::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia) { return "01"; }

std::string TOrviBancoClass::MontarCampoNossoNumero(const TOrviTitulo& t) { return t.NossoNumero(); }

// The separators are written even when a digit is empty: agency 1234 and account 67890 without
// digits give "1234-/67890-".
std::string TOrviBancoClass::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TOrviBancoClass::MontarCampoCarteira(const TOrviTitulo& t) { return t.Carteira(); }

void TOrviBancoClass::GerarRegistroTransacao400(TOrviTitulo&, TStringList&) {}
std::string TOrviBancoClass::GerarRegistroTransacao240(TOrviTitulo&) { return {}; }
void TOrviBancoClass::LerRetorno400Transacao4(TOrviTitulo*, std::string_view) {}

// Answers from the record types loaded by AplicarIdentidade and ignores the line, which is passed
// for layouts that must look at the file to decide.
detail::Retorno400DoBanco TOrviBancoClass::Retorno400DoArquivo(std::string_view) const { return {fpTiposRetorno400}; }

double TOrviBancoClass::CalcularPadraoJuros(const TOrviTitulo& t) {
    if (t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjValorMensal || t.CodigoMora() == "2" ||
        t.CodigoMora() == "B")
        return t.ValorMoraJuros;
    return sys::RoundABNT(t.ValorMoraJuros / 100.0 * t.ValorDocumento().ToDouble(), 2);
}

// With MultaValorFixo, PercentualMulta holds an amount and is returned in hundredths: 2.50 gives
// 250. Without it, the percentage is returned as it is.
double TOrviBancoClass::CalcularPadraoMulta(const TOrviTitulo& t) {
    return t.MultaValorFixo ? t.PercentualMulta * 100.0 : t.PercentualMulta;
}

// A name set by the user is returned even if that file exists. Otherwise the first free name of
// the day is taken, such as cb05031.rem on 5 March with one sequence digit. Nothing is created
// here, so a second call before the file is written returns the same name. The year is not in the
// name, so files left from the same day of another year also count as taken.
std::string TOrviBancoClass::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    if (!b.NomeArqRemessa.empty()) return dir + b.NomeArqRemessa;
    const std::string stem = dir + "cb" + sys::FormatDateTime("ddmm", sys::Now());
    // Bounded: the sequence digits give at most 10^n names a day.
    const int limite = static_cast<int>(std::pow(10.0, FDigitosSequencialArquivoRemessa)) - 1;
    // Starts at 1 and stops at the largest number the digits can hold, 9 for one digit or 99 for
    // two, so the name never grows wider.
    for (int i = 1; i <= limite; ++i) {
        const std::string candidato =
            stem + IntDigits(i, static_cast<std::size_t>(FDigitosSequencialArquivoRemessa)) + ".rem";
        if (!sys::FileExists(candidato)) return candidato;
    }
    throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
}

namespace {

// Files write a CPF zero-filled to the CNPJ width (our own CNAB 240 header
// does): a numeric document compares without its leading zeros.
bool MesmoDocumento(const std::string& arquivo, const std::string& cedente) {
    // Settles identical texts first, which is the only way a document containing letters can
    // match.
    if (arquivo == cedente) return true;
    auto numerico = [](const std::string& s) { return !s.empty() && DigitsOnly(s) == s; };
    if (!numerico(arquivo) || !numerico(cedente)) return false;
    // For a text of zeros alone, find_first_not_of returns npos; the min turns that into the
    // text's size, so substr yields an empty string instead of throwing. "00012" and "12" both
    // reduce to "12".
    auto semZeros = [](const std::string& s) { return s.substr(std::min(s.find_first_not_of('0'), s.size())); };
    return semZeros(arquivo) == semZeros(cedente);
}

}  // namespace

// Returns true or raises; it does not return false. Empty file values are skipped, and an empty
// account skips the agency comparison as well.
bool TOrviBancoClass::ValidarDadosRetorno(const std::string& agencia, const std::string& conta,
                                          bool validaCodCedente, const std::string& cnpjcpf) {
    TOrviBoleto& b = Boleto();
    // With LeCedenteRetorno set, no comparison with the configured payee is made.
    if (b.LeCedenteRetorno) return true;
    const TOrviCedente& c = Cedente();
    if (!cnpjcpf.empty() && !MesmoDocumento(cnpjcpf, LettersDigitsUpper(c.CNPJCPF())))
        throw EOrviBoleto("CNPJ\\CPF: " + cnpjcpf + " do arquivo não corresponde aos dados do Cedente!");
    if (!conta.empty()) {
        // An unreadable number counts as 0, as every number of a return does.
        bool ok = ToInt(agencia, 0) == ToInt(DigitsOnly(c.Agencia()), 0);
        if (validaCodCedente) {
            // Compared as numbers, so zero filling in the file does not matter: "000123" matches
            // 123.
            ok = ok && ToInt(conta, 0) == ToInt(DigitsOnly(c.CodigoCedente), 0);
        } else {
            // Compares as many final digits of the payee's account as the file supplied: "12345"
            // in the file matches a registered "0012345". Here the text itself must agree, not
            // just the numeric value.
            ok = ok && conta == detail::RightStr(DigitsOnly(c.Conta()), Length(conta));
        }
        if (!ok)
            throw EOrviBoleto("Agencia: " + agencia + " \\ Conta: " + conta +
                              " do arquivo não correspondem aos dados do Cedente!");
    }
    return true;
}

}  // namespace boleto
