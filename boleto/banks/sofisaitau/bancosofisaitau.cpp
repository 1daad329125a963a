// Sofisa on Itaú: remittance, return check and occurrence table; the rest is
// Itaú's layout.
#include "boleto/banks/sofisaitau/bancosofisaitau.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "boleto/banco.h"
#include "boleto/banks/sofisaitau/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Letters and digits of a document that passes its check digits (a CPF up to
// 11 characters, else a CNPJ), zero-filled to 14; fourteen zeros otherwise.
std::string DocumentoValido(std::string_view documento) {
    const std::string d = LettersDigitsUpper(documento);
    // A CPF that lost its leading zeros is filled to 11 before its digits are tested. An invalid
    // document does not stop the remittance, unlike in the other Sofisa class: it goes out as
    // zeros, and so does an empty one.
    const bool ok = d.size() <= 11 ? util::ValidaCPF(ZeroLeft(d, 11)) : util::ValidaCNPJ(d);
    return ok ? ZeroLeft(d, 14) : std::string(14, '0');
}

// Code, kind and text share one row here, so a single table answers the three lookups at the end
// of the file.
struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* texto;
};

// Each code appears once, but toRetornoDadosAlterados stands in both 5 and 22, so the row order
// decides which text a search by kind returns. The kinds differ from the other Sofisa table: code
// 2 is toRetornoRegistroConfirmado here.
constexpr Ocorrencia kOcorrencias[] = {
    {1, toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {5, toRetornoDadosAlterados, "05-Campo Livre Alterado"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
    {12, toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
    {16, toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
    {22, toRetornoDadosAlterados, "22-Seu número alterado"},
    {23, toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas – Correspondentes"},
    {40, toRetornoTarifaDeRelacaoDasLiquidacoes, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {43, toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    {96, toRetornoDebitoMensalTarifasOutrasInstrucoes, "96-Tarifa Sobre Instruções – Mês anterior"},
    {97, toRetornoTarifaMensalBaixasCarteira, "97-Tarifa Sobre Baixas – Mês Anterior"},
    {98, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "98-Tarifa Sobre Entradas – Mês Anterior"},
    {99, toRetornoDebitoMensalTarifasSustacaoProtestos,
     "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
};

}  // namespace

TOrviBancoSofisaItau::TOrviBancoSofisaItau(TOrviBanco& owner) : TOrviBancoItau(owner) {}

std::string TOrviBancoSofisaItau::GerarRegistroHeader240(int) {
    throw EOrviBoleto("Não permitido para o layout deste banco.");
}

void TOrviBancoSofisaItau::GerarRegistroHeader400(int, TStringList& remessa) {
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(sofisaitau400::kHeader, {Cedente().CodigoTransmissao, Cedente().Nome,
                                                                  fpNumeroCorrespondente, fpNome, data})));
}

// A kind without a case becomes 01, so an occurrence this layout does not list is sent as a plain
// entry.
std::string TOrviBancoSofisaItau::CodigoRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtesto: return "18";
        case toRemessaNaoProtestar: return "10";
        default: return "01";
    }
}

// The list is this layout's own: "AP" is the abbreviation that gives 08. An unlisted value is
// returned untouched, outer blanks included.
std::string TOrviBancoSofisaItau::EspecieDoc(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"},
                                                {"RC", "05"}, {"AP", "08"}, {"DS", "12"}, {"99", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return especie;
}

void TOrviBancoSofisaItau::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    // Compared as a number, so "109" and "0109" both pass; a blank or non-numeric carteira reads
    // as 0 and is refused. The test comes first, so nothing has been added to the remittance when
    // it raises.
    if (ToInt(util::Trim(t.Carteira()), 0) != 109)
        throw EOrviBoleto("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4).");
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // The protest instruction goes into this record, not into the title.
    std::string instrucao1 = util::Trim(t.Instrucao1()), instrucao2 = util::Trim(t.Instrucao2());
    // A protest date equal to or before the due date counts as none, and the day count below is
    // then 0.
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento();
    // The 06 goes into the first instruction when that is blank, otherwise into the second,
    // replacing what it holds: blank and 10 become 06 and 10, while 10 and 07 become 10 and 06. If
    // either is already 06, nothing changes.
    if (protesto && instrucao1 != "06" && instrucao2 != "06") (instrucao1.empty() ? instrucao1 : instrucao2) = "06";
    const bool multa = t.PercentualMulta > 0;
    // The fine is sent as a whole number: a fixed 2.00 becomes 200, and a rate of 2 per cent
    // becomes 20000.
    const double fator = t.MultaValorFixo ? 100.0 : 10000.0;
    const auto valorMulta = static_cast<std::int64_t>(sys::RoundABNT(t.PercentualMulta * fator, 0));
    const TDateTime dataMulta = multa ? detail::DataDaMulta(t) : t.DataMulta;
    // Guards the day count: without it, a fine date unset or before the due date would give a
    // negative number of days.
    const bool diasMulta = dataMulta > 0 && dataMulta > t.Vencimento();
    // 99 stays for a payer that is neither a person nor a company.
    std::string pessoa = "99";
    if (s.Pessoa == pFisica) pessoa = "01";
    else if (s.Pessoa == pJuridica) pessoa = "02";
    // Only the first invoice's key fits the record. Without an invoice, the 44 positions of a key
    // are filled with zeros.
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string(44, '0');
    const std::string nosso = t.NossoNumero();
    // The record number is computed before push_back adds the line, so after a lone header the
    // detail is number 2. A discount date before 2000, which includes an unset one, is written as
    // zeros; both branches are wrapped in ValorCampo because the conditional needs one common
    // type.
    remessa.push_back(UpperAscii(Escrever(
        sofisaitau400::kDetalhe,
        {c.TipoInscricao == pJuridica ? "02" : "01", DocumentoValido(c.CNPJCPF()), util::Trim(c.CodigoTransmissao),
         t.SeuNumero.view(), detail::RightStr(nosso, 13), multa ? "2" : "0", multa ? valorMulta : 0,
         diasMulta ? WholeDays(t.Vencimento(), dataMulta) : 0, CodigoRemessa(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), EspecieDoc(t.EspecieDoc), t.DataDocumento, instrucao1,
         instrucao2, t.ValorMoraJuros,
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? ValorCampo("000000") : ValorCampo(detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pessoa, DocumentoValido(s.CNPJCPF), s.NomeSacado,
         s.Logradouro + " " + s.Numero, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF,
         s.NomeSacado, protesto ? WholeDays(t.Vencimento(), t.DataProtesto()) : 0,
         static_cast<int>(remessa.size()) + 1, chave},
        &t)));
    const TStringList& m = t.Mensagem();
    // Without messages the title takes a single record, and the next title's number follows
    // directly.
    if (m.empty()) return;
    auto linha = [&](std::size_t i) { return i < m.size() ? std::string_view(m[i]) : std::string_view(); };
    // The detail is already in the list, so size + 1 is again the right number: 3 when the detail
    // was 2. Texts beyond the fifth are not written, and missing ones are empty.
    remessa.push_back(UpperAscii(Escrever(
        sofisaitau400::kMensagens,
        {linha(0), linha(1), linha(2), linha(3), linha(4), static_cast<int>(remessa.size()) + 1}, &t)));
}

void TOrviBancoSofisaItau::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const std::string_view header = retorno.empty() ? std::string_view() : retorno.front();
    // Checked here before Itaú's reader is called, so another bank's file, or an empty one, is
    // refused before anything is read.
    if (ToInt(Copy(header, 77, 3), -1) != fpNumeroCorrespondente)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Sofisa's number while Itaú's reader checks the header; 341 again after,
    // also when the read fails.
    struct Restaura {
        TOrviBancoSofisaItau& l;
        int numero;
        // A destructor does the restoring because it also runs when an exception leaves the
        // function. The object takes its copy of fpNumero before the next assignment changes it;
        // in the other order it would restore the wrong number.
        ~Restaura() { l.fpNumero = numero; }
    } restaura{*this, fpNumero};
    fpNumero = fpNumeroCorrespondente;
    TOrviBancoItau::LerRetorno400(retorno);
    // Runs after Itaú's reader, so this value from columns 18 to 37 of the first detail is the one
    // that remains. The size test protects a file that has just a header.
    if (b.LeCedenteRetorno && retorno.size() > 1) Cedente().CodigoCedente = TrimDe(retorno[1], 18, 20);
}

// There is no layout test here. A code outside the table, zero included, becomes
// toRetornoOutrasOcorrencias.
TOrviTipoOcorrencia TOrviBancoSofisaItau::CodOcorrenciaToTipo(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.tipo;
    return toRetornoOutrasOcorrencias;
}

std::string TOrviBancoSofisaItau::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    // The first code of the kind: 05 for the changed data of 05 and 22.
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo) return o.texto;
    // A kind outside the table gives an empty text, where the other Sofisa class raises;
    // toRetornoOutrasOcorrencias is one such kind.
    return {};
}

// Searching by code keeps apart what the kind merges: 22 gives its own text here, while its kind
// gives the text of 05.
std::string TOrviBancoSofisaItau::CodOcorrenciaToDescricao(int codigo) {
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo) return o.texto;
    return {};
}

}  // namespace boleto
