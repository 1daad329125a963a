/*
 * Turns the chosen rows of a dataset into titles on a boleto component, provided they all share
 * one issuer. Rows are chosen by zero-based position, so the set must be built against the
 * dataset's current order. Separate passes find the issuer, compare it and create the titles; each
 * moves the cursor and none puts it back.
 */
#include "backoffice/finance/boletos_receber.h"

#include <platform/util/text.h>

namespace backoffice::finance {

using platform::util::Trim;

// The issuer of the first chosen row in dataset order, or 0 when no position in the set matches a
// row.
int CedenteDosBoletos(platform::db::DataSet& boletos, const std::set<int>& linhas) {
    int i = 0;
    for (boletos.First(); !boletos.Eof(); boletos.Next(), ++i)
        if (linhas.count(i)) return boletos.FieldByName("COD_CEDENTE").AsInteger();
    return 0;
}

std::string PreencheTitulos(platform::db::DataSet& q, const std::set<int>& linhas, boleto::TOrviBoleto& b) {
    const int cedente = CedenteDosBoletos(q, linhas);
    int i = 0;
    // Checked before any title is created, so a refusal leaves b untouched: with issuers 7, 9, 7,
    // choosing {0, 2} passes and {0, 1} is refused.
    for (q.First(); !q.Eof(); q.Next(), ++i)
        if (linhas.count(i) && q.FieldByName("COD_CEDENTE").AsInteger() != cedente) return kCedentesDiferentes;
    i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        if (!linhas.count(i)) continue;
        auto texto = [&](const char* c) { return Trim(q.FieldByName(c).AsString()); };
        // A null date becomes 0.0, so a missing protest date is not later than the due date and
        // sets nothing below.
        auto data = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0.0 : q.FieldByName(c).AsDateTime(); };
        boleto::TOrviTitulo& t = b.CriarTituloNaLista();
        t.SetVencimento(data("VENCIMENTO"));
        t.DataDocumento = data("DATA_DOCUMENTO");
        t.NumeroDocumento = "";
        t.EspecieDoc = texto("ESPECIE_DOC");
        t.Aceite = texto("ACEITE") == "S" ? boleto::atSim : boleto::atNao;
        t.DataProcessamento = data("DATA_PROCESSAMENTO");
        t.SetCarteira(texto("CARTEIRA"));
        t.SetNossoNumero(texto("NOSSO_NUMERO"));
        t.SetValorDocumento(q.FieldByName("VALOR_DOCUMENTO").AsCurrency());
        t.Sacado().NomeSacado = texto("NOME_CLI");
        t.Sacado().CNPJCPF = texto("CNPJ_CLI");
        t.Sacado().Logradouro = texto("ENDRES_CLI");
        t.Sacado().Numero = texto("NUMRES_CLI");
        t.Sacado().Bairro = texto("BAIRES_CLI");
        t.Sacado().Cidade = texto("CIDRES_CLI");
        t.Sacado().UF = texto("ESTRES_CLI");
        t.Sacado().CEP = texto("CEPRES_CLI");
        // A blank place keeps the one the new title already has.
        if (!texto("LOCAL_PAGAMENTO").empty()) t.LocalPagamento() = texto("LOCAL_PAGAMENTO");
        t.ValorMoraJuros = q.FieldByName("VALOR_MORA_JURUS").AsFloat();
        // The issuer's interest is an amount a day (VALOR_DIA_ATRASO).
        if (t.ValorMoraJuros > 0) t.CodigoMoraJuros = boleto::cjValorDia;
        t.ValorDesconto = q.FieldByName("VALOR_DESCONTO").AsCurrency();
        t.DataMoraJuros = data("DATA_MORA_JUROS");
        t.DataDesconto = data("DATA_DESCONTO");
        // A protest date on the due date is no protest (0 days).
        if (data("DATA_PROTESTO") > data("VENCIMENTO")) t.SetDataProtesto(data("DATA_PROTESTO"));
        t.PercentualMulta = q.FieldByName("PORCENTUAL_MULTA").AsFloat();
        t.OcorrenciaOriginal.Tipo = boleto::toRemessaRegistrar;
    }
    // Empty text means accepted, even when no row was chosen.
    return "";
}

}  // namespace backoffice::finance
