// Banco BS2: digit by layout version, free field, printed fields, the CNAB 400
// remittance and its file name, the return reader and the tables.
#include "boleto/banks/bs2/bancobs2.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/banks/bs2/registros400.h"
#include "boleto/banks/inter/intercomum.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Keeps letters as well as digits, so a document with letters passes. Eleven characters get three
// zeros in front, and an empty document becomes 14 zeros.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

std::string Data8(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }

// The empty string stands for "no text" and must not become a null pointer, because callers put
// the result straight into a std::string.
const char* Texto(int codigo) {
    switch (codigo) {
        case 2: return "02-Entrada Confirmada";
        case 3: return "03-Entrada Rejeitada";
        case 6: return "06-Liquidação Normal";
        case 7: return "07-Baixa Simples";
        default: return "";
    }
}

}  // namespace

TOrviBancoBS2::TOrviBancoBS2(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoBS2::GetLocalPagamento() { return "Pagável em qualquer banco, mesmo após vencimento"; }

// Weights 2 to 9 over the 11 stored digits; remainders 0 and 1 give "1"
// before layout version 6 and "0" from it on.
std::string TOrviBancoBS2::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // fpModulo is a member reused between calls, so the standard settings and the document must be
    // set before Calcular, and the remainder read before the next use.
    fpModulo.CalculoPadrao();
    fpModulo.Documento = t.NossoNumero();
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    // 11 - r would have two characters for these remainders, 11 and 10. From 2 on it is one digit:
    // 2 gives 9, 10 gives 1.
    if (r < 2) return fpLayoutVersaoArquivo < 6 ? "1" : "0";
    return std::to_string(11 - r);
}

std::string TOrviBancoBS2::MontarCampoNossoNumero(const TOrviTitulo& t) {
    // Copy counts from 1, so this drops the first of the 11 digits and puts the check digit at the
    // end: "00000012345" becomes "0000012345" plus the digit. The digit itself is worked out from
    // the number as stored, not from the shortened one.
    return Copy(ZeroLeft(t.NossoNumero(), 11), 2, 10) + CalcularDigitoVerificador(t);
}

std::string TOrviBancoBS2::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

// The 25 positions are 3 + 10 + 11 + 1. A payee code with a letter or over ten characters fails
// the test below, so it never reaches the bar code.
std::string TOrviBancoBS2::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = "001" + ZeroLeft(Cedente().CodigoCedente, 10) + MontarCampoNossoNumero(t) + "8";
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": código do cedente \"" + Cedente().CodigoCedente +
                          "\" não compõe o código de barras");
    return campo;
}

// Blanks and case are ignored, so " ds " gives "6". A kind that is not DM or DS is sent as "9".
std::string TOrviBancoBS2::DefineCodigoEspecieDoc(const std::string& especie) {
    const std::string e = UpperAscii(util::Trim(especie));
    return e == "DM" ? "0" : e == "DS" ? "6" : "9";
}

// LerRetorno400 passes 0 when the column holds no number, so such a title is read as DM.
std::string TOrviBancoBS2::DefineEspecieDocRetorno(int codigo) { return codigo == 0 ? "DM" : codigo == 1 ? "DS" : "OUT"; }

void TOrviBancoBS2::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // The values follow the order of kCamposHeader without its fixed, blank and zero fields. A
    // recording density that is not a number goes as 0.
    remessa.push_back(UpperAscii(Escrever(
        bs2400::kHeader, {LettersDigitsUpper(c.CNPJCPF()), c.Nome, sys::Now(), ToInt(fpDensidadeGravacao, 0),
                          fpLayoutVersaoArquivo, numeroRemessa})));
}

std::string TOrviBancoBS2::GerarRegistroHeader240(int) {
    throw sys::Exception("Não permitido para o layout deste banco.");
}

// Appends one line for the title, or two for carteira 41. The occurrence and the dates are tested
// first, and a line is added only once Escrever has returned it, so a refused title adds no type 1
// record.
void TOrviBancoBS2::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
    // The record has a code for entries and write-offs only.
    if (tipo != toRemessaRegistrar && tipo != toRemessaBaixar)
        throw EOrviBoleto(TituloCampo(t, "ocorrência") +
                          ": o layout do banco 218 só registra e baixa títulos (o comando seria enviado como nova entrada)");
    // Unset dates would go as 30121899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // Columns 195 to 218 change meaning with the version: up to version 1 they carry the fine
    // percentage and the payment limit, afterwards blanks and the rebate.
    const bool versao1 = fpLayoutVersaoArquivo <= 1;
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // The document alone decides: a guarantor with a name but no document goes as type "0" with 14
    // zeros.
    const bool comAvalista = !util::Trim(a.CNPJCPF).empty();
    // One stored number serves both kinds of fine. A value of 2 becomes 200; MultaValorFixo sends
    // it to the amount field or to the percentage field, and the other gets 0.
    const std::int64_t multa = Cents(t.PercentualMulta);
    std::string versao195 = std::string(11, ' ');
    std::string versao206;
    if (versao1) {
        versao195 = NumeroCampo(multa, 11, TituloCampo(t, "percentual de multa (versão 1)"));
        // Eight characters of date and five zeros fill the same 13 positions that the rebate takes
        // in later versions; both forms must keep that width.
        versao206 = (t.DataLimitePagto() > 0 ? Data8(t.DataLimitePagto()) : std::string(8, '0')) + "00000";
    } else {
        versao206 = NumeroCampo(Cents(t.ValorAbatimento), 13, TituloCampo(t, "abatimento"));
    }
    // Values go by position, in the order of kCamposDetalhe without its fixed, blank and zero
    // fields. The sequence is read before the line is added: with only the header in the list it
    // is 2. Interest is rounded because a double such as 1.15 times 100 can fall just under the
    // whole number. ValorCampo gives the date and the zeros one common type, which the conditional
    // needs.
    remessa.push_back(UpperAscii(Escrever(
        bs2400::kDetalhe,
        {!comAvalista ? "0" : a.Pessoa == pFisica ? "1" : "2",
         comAvalista ? Inscricao(a.CNPJCPF, t, "inscrição do avalista") : std::string(14, '0'), t.SeuNumero.view(),
         MontarCampoNossoNumero(t), ZeroLeft(c.CodigoCedente, 10), t.MultaValorFixo ? "1" : "2",
         t.MultaValorFixo ? multa : 0, t.MultaValorFixo ? 0 : multa, ZeroLeft(util::Trim(t.Carteira()), 2),
         tipo == toRemessaBaixar ? "09" : "01", t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         versao1 ? "0" : c.ResponEmissao == tbCliEmite ? "N" : "M", DefineCodigoEspecieDoc(t.EspecieDoc),
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, static_cast<std::int64_t>(std::llround(t.ValorMoraJuros * 100)),
         t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0 ? ValorCampo(detail::DataDoDesconto(t)) : ValorCampo("00000000"),
         t.ValorDesconto, versao195, versao206, s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99",
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), StripAccents(s.NomeSacado), StripAccents(s.Logradouro),
         StripAccents(s.Bairro), CepDigitos(t, s.CEP, "CEP do pagador"), StripAccents(s.Cidade), StripAccents(s.UF),
         StripAccents(s.NomeSacado), static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
    // Follows its type 1 record at once and takes the next sequence number, so a title in carteira
    // 41 uses two. Only the first NF-e of the list is sent; with none, or with an empty key, 44
    // zeros go instead.
    if (util::Trim(t.Carteira()) == "41") {
        const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
        remessa.push_back(UpperAscii(Escrever(
            bs2400::kDetalhe2, {s.Email, chave.empty() ? std::string(44, '0') : chave,
                                static_cast<std::int64_t>(remessa.size()) + 1},
            &t)));
    }
}

// "BS2_REM_" + today + "_" + a two-digit sequence from 00: the first name not
// yet in the folder; when all 100 of the day exist, a clear error.
std::string TOrviBancoBS2::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    // A name set by the caller is used as it is, even if that file already exists.
    if (!b.NomeArqRemessa.empty()) return dir + b.NomeArqRemessa;
    const std::string stem = dir + "BS2_REM_" + Data8(sys::Now()) + "_";
    // With "_00.rem" and "_01.rem" on disk the result ends in "_02.rem". The file is not created
    // here, so a second call before it is written returns the same name.
    for (int i = 0; i <= 99; ++i) {
        const std::string candidato = stem + IntDigits(i, 2) + ".rem";
        if (!sys::FileExists(candidato)) return candidato;
    }
    throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
}

void TOrviBancoBS2::LerRetorno240(const TLinhasRetorno&) {
    throw sys::Exception("Não permitido para o layout deste banco.");
}

// Refuses a wrong file before the title list is cleared, so after a failed bank or payee check the
// titles already loaded are still there.
void TOrviBancoBS2::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty file has an empty header, which reads as -1 and is refused like the file of another
    // bank.
    if (ToIntDe(h, 77, 3, -1) != 218)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // The payee is never changed here; without LeCedenteRetorno the file's
    // inscription, when it carries one, must be the payee's.
    const std::string inscricao = TrimDe(h, 27, 14);
    if (!inscricao.empty()) ValidarDadosRetorno("", "", false, inscricao);
    auto data8 = [](std::string_view s) { return ReadDate(s, DateForm::ddmmyyyy); };
    b.DataArquivo = data8(Copy(h, 95, 8));
    b.ListadeBoletos().Clear();
    // Only type 1 records make titles. The test for an empty line must come before linha[0], which
    // has no character to read there.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(TrimDe(linha, 120, 10));
        t.NumeroDocumento = TrimDe(linha, 120, 10);
        t.SetNossoNumero(CampoDe(linha, 60, 11));
        t.SetCarteira(CampoDe(linha, 108, 2));
        // A code that is not a number is read as 0 and gives toTipoOcorrenciaNenhum; the title is
        // still created.
        const int codigo = static_cast<int>(ToIntDe(linha, 110, 2, 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.EspecieDoc = DefineEspecieDocRetorno(static_cast<int>(ToIntDe(linha, 175, 1, 0)));
        t.SetValorDocumento(ReadAmountDe(linha, 154, 13));
        t.ValorRecebido = ReadAmountDe(linha, 253, 13);
        t.DataOcorrencia = data8(Copy(linha, 112, 8));
        // Due and credit dates are set only when their columns are filled; otherwise the new title
        // keeps its initial value.
        if (DataPreenchidaDe(linha, 146, 8)) t.SetVencimento(data8(Copy(linha, 146, 8)));
        if (DataPreenchidaDe(linha, 81, 8)) t.DataCredito = data8(Copy(linha, 81, 8));
    }
}

// An unlisted code does not stop the reading: it becomes toTipoOcorrenciaNenhum, while the number
// stays in the title through DefinirCodigoRetorno.
TOrviTipoOcorrencia TOrviBancoBS2::CodOcorrenciaToTipo(int codigo) {
    switch (codigo) {
        case 2: return toRetornoRegistroConfirmado;
        case 3: return toRetornoRegistroRecusado;
        case 6: return toRetornoLiquidado;
        case 9: return toRetornoBaixaManualConfirmada;
        case 10: return toRetornoBaixaAutomatica;
        case 99: return toRetornoInstrucaoRejeitada;
        default: return toTipoOcorrenciaNenhum;
    }
}

// Inter's table, but a simple write-off is "09" here.
std::string TOrviBancoBS2::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    // The exception has to be tested first, because the shared table would otherwise answer for
    // this type as well.
    return tipo == toRetornoBaixaSimples ? "09" : inter::TipoOcorrenciaToCod(tipo);
}

// Goes from type to code and from code to text. Unlike CodOcorrenciaToDescricao it has no
// substitute wording, so a type whose code has no text gives an empty string.
std::string TOrviBancoBS2::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return Texto(static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0)));
}

// A code without a text reads as itself, not as an entry confirmed.
std::string TOrviBancoBS2::CodOcorrenciaToDescricao(int codigo) {
    // Code 3 gives "03-Entrada Rejeitada"; 99, which has no text, gives "99 - desconhecido".
    const std::string texto = Texto(codigo);
    return texto.empty() ? IntDigits(codigo, 2) + " - desconhecido" : texto;
}

std::string TOrviBancoBS2::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return inter::Motivo(tipo, codigo);
}

TOrviTipoOcorrencia TOrviBancoBS2::CodOcorrenciaToTipoRemessa(int codigo) {
    return inter::CodOcorrenciaToTipoRemessa(codigo);
}

}  // namespace boleto
