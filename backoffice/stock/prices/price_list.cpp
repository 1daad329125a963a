/*
 * Validates a price list selection, runs it as one stored procedure call and copies the result
 * into plain rows; it also flips the active flag of chosen rows and looks up group descriptions.
 * The listing checks its value before it starts a transaction, so a refused selection never
 * reaches the database. The rows outlive the transaction they were read in, and the activation run
 * relies on that: it takes each product's current state from the row in memory, not from the
 * table. After a run the list must therefore be loaded again before the same rows are toggled once
 * more.
 */
#include "backoffice/stock/prices/price_list.h"

#include <algorithm>
#include <cctype>

#include "platform/db/lookup.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/util/text.h"

namespace backoffice::stock::prices {

namespace {

// Digits only (the code inputs take nothing else); empty when there are none
// or the number does not fit.
std::optional<int> Codigo(const std::string& text) {
    const std::string t = platform::util::Trim(text);
    // Nine digits is the longest length that fits an int whatever the digits are, so stoi below
    // cannot throw. Leading zeros count: "0000000012" has ten characters and is refused. A sign or
    // a decimal point is refused as well. The unsigned char matters because isdigit is undefined
    // for negative values, which accented letters can give.
    if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(t);
}

// A null number or amount is read as zero, so callers cannot tell it from a stored zero. Only
// DATAVALIDADE keeps the difference, as an empty optional.
LinhaPreco LeLinha(platform::db::Query& q) {
    LinhaPreco l;
    auto s = [&](const char* f) { return q.FieldByName(f).AsString(); };
    auto i = [&](const char* f) { return q.FieldByName(f).IsNull() ? 0 : q.FieldByName(f).AsInteger(); };
    auto c = [&](const char* f) { return q.FieldByName(f).IsNull() ? Currency() : q.FieldByName(f).AsCurrency(); };
    l.CODPRO = i("CODPRO");
    l.NOMEPRO = s("NOMEPRO");
    l.DIASVALIDADE = i("DIASVALIDADE");
    l.UNIDADE = s("UNIDADE");
    l.ESTOQUEMIN = c("ESTOQUEMIN");
    l.ESTOQUE = c("ESTOQUE");
    l.VALOR = c("VALOR");
    l.PRECOPROGRAMADO = c("PRECOPROGRAMADO");
    l.PRECOPRAZO = c("PRECOPRAZO");
    l.PRECOPROGRAMADOPRAZO = c("PRECOPROGRAMADOPRAZO");
    l.PROMOCAO = c("PROMOCAO");
    l.PRECOCUSTO = c("PRECOCUSTO");
    l.MARGEMLUCRO = c("MARGEMLUCRO");
    l.PERCLUCROLIQ = c("PERCLUCROLIQ");
    l.NOMESECAO = s("NOMESECAO");
    l.NOMEGRUPO = s("NOMEGRUPO");
    l.NOMESUBGRUPO = s("NOMESUBGRUPO");
    l.NOMEALIQUOTA = s("NOMEALIQUOTA");
    l.PIS = c("PIS");
    l.COFINS = c("COFINS");
    l.IR = c("IR");
    l.CSLL = c("CSLL");
    l.DESPESAS = c("DESPESAS");
    if (!q.FieldByName("DATAVALIDADE").IsNull()) l.DATAVALIDADE = q.FieldByName("DATAVALIDADE").AsDateTime();
    l.NOMESETORESTOQUE = s("NOMESETORESTOQUE");
    l.ATIVO = s("ATIVO");
    l.CODSEC = i("CODSEC");
    l.CODGRUPO = i("CODGRUPO");
    l.SUBGRUPO = i("SUBGRUPO");
    l.CODIGOSETORESTOQUE = i("CODIGOSETORESTOQUE");
    l.ISENTOPIS = s("ISENTOPIS");
    l.CREDITOICMS = c("CREDITOICMS");
    l.ALIQUOTAGRP = c("ALIQUOTAGRP");
    return l;
}

}  // namespace

ResultadoLista ListaPrecos(platform::db::Database& db, const SelecaoLista& sel, int codEmp,
                           platform::sys::TDateTime hoje) {
    ResultadoLista r;
    std::string texto;
    int codigo = 0, grupo = 0, subGrupo = 0;
    switch (sel.Criterio) {
    case crPalavraChave:
    case crNome:
        texto = platform::util::UpperCase(sel.Valor);
        break;
    case crCodBarra:
        texto = platform::util::Trim(sel.Valor);
        break;
    case crCodInterno:
        // An empty product code gets a message, whereas "12a" goes on to the parse below and
        // returns an empty list without one.
        if (platform::util::Trim(sel.Valor).empty()) {
            r.Mensagem = kMsgDigiteCodigo;
            return r;
        }
        [[fallthrough]];
    default: {
        if (sel.Criterio == crSecao && platform::util::Trim(sel.Valor).empty()) {
            r.Mensagem = kMsgDigiteSecao;
            return r;
        }
        const auto c = Codigo(sel.Valor);
        if (!c) return r;
        codigo = *c;
        if (sel.Criterio == crSecao) {
            // A group or subgroup that does not parse is sent as 0 instead of stopping the
            // listing. The subgroup is read only under a nonzero group: with group "" and subgroup
            // "3" both go as 0.
            grupo = Codigo(sel.Grupo).value_or(0);
            subGrupo = grupo ? Codigo(sel.SubGrupo).value_or(0) : 0;
        }
    }
    }

    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    q.SetSQL("SELECT * FROM SP_CONSUTA_PRODUTO(:CRITERIO, :TEXTO, :CODIGO, :GRUPO, :SUBGRUPO, :ATIVO, "
             ":DATAINI, :DATAFIM, :CODEMP)");
    // The enum's number is passed as it is, so reordering Criterio would change which search the
    // procedure runs.
    q.ParamByName("CRITERIO").SetAsInteger(sel.Criterio);
    q.ParamByName("TEXTO").SetAsString(texto);
    q.ParamByName("CODIGO").SetAsInteger(codigo);
    q.ParamByName("GRUPO").SetAsInteger(grupo);
    q.ParamByName("SUBGRUPO").SetAsInteger(subGrupo);
    q.ParamByName("ATIVO").SetAsString(sel.Ativo == faAtivos ? "S" : sel.Ativo == faDesativados ? "N" : "");
    // Both ends derive from the caller's date, not from a clock: for 31 March the period starts on
    // 1 March.
    q.ParamByName("DATAINI").SetAsDate(hoje - 30);
    q.ParamByName("DATAFIM").SetAsDate(hoje);
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.Open();
    for (; !q.Eof(); q.Next()) r.Linhas.push_back(LeLinha(q));
    q.Close();
    tr.Commit();
    return r;
}

int AtivaDesativa(platform::db::Database& db, const std::vector<const LinhaPreco*>& selecionadas,
                  const std::function<void(const LinhaPreco&, const std::string&)>& erro) {
    int feitas = 0;
    // The pointers must stay valid for the whole run, so the callback must not replace the rows
    // they point to.
    for (const LinhaPreco* l : selecionadas) {
        platform::db::Transaction tr(db);
        try {
            tr.StartTransaction();
            platform::db::Query q(db, tr);
            q.SetSQL("UPDATE PRODUTO SET ATIVO_PRO = :ATIVO WHERE COD_PRO = :COD");
            // An ATIVO that is empty or anything but "S" activates the product.
            q.ParamByName("ATIVO").SetAsString(platform::util::Trim(l->ATIVO) == "S" ? "N" : "S");
            q.ParamByName("COD").SetAsInteger(l->CODPRO);
            q.ExecSQL();
            tr.Commit();
            ++feitas;
        } catch (const std::exception&) {
            // StartTransaction may itself be what failed, in which case there is nothing to roll
            // back.
            if (tr.InTransaction()) tr.Rollback();
            if (erro) erro(*l, kMsgErroAtualizar);
        }
    }
    return feitas;
}

std::optional<std::string> NomeGrupo(platform::db::Database& db, int sec, int grupo, std::optional<int> sub) {
    platform::db::Binds binds{{"SEC", sec}, {"GRUPO", grupo}};
    // SUB is bound only when the statement chosen below has a :SUB parameter; the two conditions
    // must stay the same.
    if (sub) binds.emplace_back("SUB", *sub);
    std::string nome = platform::db::QueryString(
        db,
        sub ? "SELECT DESCRICAO FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SEC = :SEC AND COD_GRUPO = :GRUPO "
              "AND COD_SUBGRUPO = :SUB"
            : "SELECT DESCRICAO FROM SECAO_GRUPO WHERE COD_SEC = :SEC AND COD_GRUPO = :GRUPO",
        binds);
    if (nome.empty()) return std::nullopt;
    return nome;
}

}  // namespace backoffice::stock::prices
