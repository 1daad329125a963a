/*
 * Turns sales and other stock entries and exits into stored invoices, and keeps an invoice's
 * items, totals, duplicates, receivables and fiscal book record in step. GeraNotaMovimento builds
 * the note from a movement, FinalizaNota recalculates it with the figures typed on the form, and
 * GeraFaturaNota redoes its billing. The item rows in the database are the shared state: both
 * calculations read them back through ItensParaCalculo, write the results to the same rows and
 * derive totals and book lines from one vector of values. Operations that write more than one
 * table do so in a single transaction, committed as the last step. Refusals leave as ErroNota
 * carrying the text for the user.
 */
#include "backoffice/purchases/notas_fiscais.h"

#include <backoffice/base/liga.h>
#include <backoffice/stock/movimentos.h>
#include <platform/db/dberror.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::purchases {

namespace db = platform::db;

namespace {

const Currency kZero;

// Trims blanks, tabs and line breaks at both ends, so a padded flag such as "S  " compares equal
// to "S". Text made only of blanks returns empty at once, before the substr arithmetic, which
// needs a first non-blank position.
std::string Apara(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Drops just the six punctuation characters listed and keeps the rest in order, letters included:
// "12.3/4-A" becomes "1234A".
std::string SoDigitosELetras(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '.' && c != '-' && c != '/' && c != ' ' && c != '(' && c != ')') r += c;
    return r;
}

// Halves go to the even cent: 0.125 gives 0.12 and 0.135 gives 0.14. Stored amounts and book lines
// pass through here, so a sum compared with them must be rounded the same way.
Currency Centavos(Currency v) { return v.RoundHalfEven(2); }

// Text that is blank after trimming is stored as NULL, never as an empty string; other text is
// stored trimmed.
void TextoOuNulo(db::Param& p, const std::string& texto) {
    const auto t = Apara(texto);
    if (t.empty()) p.Clear();
    else p.SetAsString(t);
}

// Meant for codes, where zero or less stands for "none" and is stored as NULL. It does not suit a
// quantity or any column where zero is a value of its own.
void InteiroOuNulo(db::Param& p, int valor) {
    if (valor > 0) p.SetAsInteger(valor);
    else p.Clear();
}

struct Parametros {
    std::string modelo, serie;
    int codCob = 0;
    bool freteNaPrimeira = false;
    std::string cfopCupomEstado, cfopCupomFora;
};

// Reads inside the caller's transaction. A company without a PARAMETROS row raises ErroNota, so
// the caller's commit is not reached and no note or billing is made without its model, series and
// collection code.
Parametros LeParametros(db::Transaction& t, int codEmp) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT CODIFICACAO_FISCAL, SERIE_NF, CODIGO_COBRANCA, INCLUIR_FRETE_PRIMEIRA_PARCELA "
             "FROM PARAMETROS WHERE COD_EMP = :E");
    q.ParamByName("E").SetAsInteger(codEmp);
    q.Open();
    if (q.Eof()) throw ErroNota("Erro ao buscar os parâmetros");
    Parametros p;
    p.modelo = Apara(q.FieldByName("CODIFICACAO_FISCAL").AsString());
    p.serie = Apara(q.FieldByName("SERIE_NF").AsString());
    p.codCob = q.FieldByName("CODIGO_COBRANCA").AsInteger();
    p.freteNaPrimeira = Apara(q.FieldByName("INCLUIR_FRETE_PRIMEIRA_PARCELA").AsString()) == "S";
    return p;
}

// An unknown company gives an empty state instead of an error. Callers compare the result with the
// addressee's state, so such a company counts as out of state unless that one is empty too.
std::string EstadoEmpresa(db::Transaction& t, int codEmp) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = :E");
    q.ParamByName("E").SetAsInteger(codEmp);
    q.Open();
    return q.Eof() ? std::string() : Apara(q.FieldByName("EST_EMP").AsString());
}

// The document data of the addressee for the book record.
struct Destinatario {
    std::string cnpj, inscricao, uf;
};

const char* const kErroClienteLivro = "Erro ao buscar os dados do cliente/fornecedor para gerar o livro";
const char* const kErroFornecedorLivro =
    "Erro ao buscar os dados do fornecedor para gerar o livro de registro de entrada";
const char* const kErroDestinatarioSintegra =
    "Erro ao buscar os dados do cliente/fornecedor para gerar o sintegra";

// The customer's or the supplier's documents; the registration as the NF-e takes it.
Destinatario LeDestinatario(db::Transaction& t, bool fornecedor, int codigo, const char* erro) {
    // Both queries alias their columns to CNPJ, DOC and UF, so the reading below serves customers
    // and suppliers alike. A new field needs the same alias in both. The caller passes the message
    // to raise when the code is not found, because it depends on the book being written.
    db::Query q(t.Owner(), t);
    q.SetSQL(fornecedor ? "SELECT CNPJ_FOR AS CNPJ, INSC_FOR AS DOC, EST_FOR AS UF FROM FORNECEDOR WHERE COD_FOR = :C"
                        : "SELECT CNPJ_CLI AS CNPJ, INSC_ESTADUAL AS DOC, ESTRES_CLI AS UF FROM CLIENTE"
                          " WHERE COD_CLI = :C");
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
    if (q.Eof()) throw ErroNota(erro);
    Destinatario d;
    d.cnpj = SoDigitosELetras(Apara(q.FieldByName("CNPJ").AsString()));
    d.uf = Apara(q.FieldByName("UF").AsString());
    d.inscricao = common::notas::InscricaoDoLivro(q.FieldByName("DOC").IsNull() ? std::string()
                                                                                : q.FieldByName("DOC").AsString());
    return d;
}

// Writes one calculated item back to the row found by note and ORDEM, so the caller must pair each
// ValoresItem with the ORDEM of the row it came from. Nothing is inserted: a wrong ORDEM would
// change another item or none.
void GravaValoresItem(db::Transaction& t, int codNf, int ordem, const ValoresItem& v) {
    db::Query q(t.Owner(), t);
    q.SetSQL("UPDATE ITENS_NOTA_FISCAL SET VALOR_TOTAL = :VT, BASE_CALCULO = :BC, VALOR_ICMS = :VI, "
             "BASE_SUBTRIB = :BS, VALOR_SUBTRIB = :VS, VALOR_IPI = :IPI, ISENTAS = :IS, OUTRAS = :OU, ALIQ = :AL, "
             "FRETE = :FR, BC_PIS = :BP, VALOR_PIS = :VP, BC_COFINS = :BCO, VALOR_COFINS = :VC, DESCONTO = :DE "
             "WHERE COD_NF = :N AND ORDEM = :O");
    // The amounts are rounded to cents as they are bound. The rate, the freight share and the
    // discount share go in without that rounding.
    Liga(q, {{"VT", Centavos(v.valorTotal)}, {"BC", Centavos(v.baseCalculo)}, {"VI", Centavos(v.valorIcms)},
              {"BS", Centavos(v.baseSubtrib)}, {"VS", Centavos(v.valorSubtrib)}, {"IPI", Centavos(v.valorIpi)},
              {"IS", Centavos(v.isentas)}, {"OU", Centavos(v.outras)}, {"AL", v.aliq}, {"FR", v.frete.ToDouble()},
              {"BP", Centavos(v.bcPis)}, {"VP", Centavos(v.valorPis)}, {"BCO", Centavos(v.bcCofins)},
              {"VC", Centavos(v.valorCofins)}, {"DE", v.desconto.ToDouble()}, {"N", codNf}, {"O", ordem}});
    q.ExecSQL();
}

// The totals columns of the header.
void GravaTotaisNota(db::Transaction& t, int codNf, const TotaisNota& tt, const Acrescimos& a, Currency totalNota,
                     const char* erro) {
    // The tax and product totals are rounded here, while freight, insurance, other expenses,
    // discount and the note's total are bound exactly as received. The total is a separate
    // argument because the two callers obtain it differently: GeraNotaMovimento adds up the items'
    // totals and FinalizaNota takes the one from SomaTotais.
    db::Query q(t.Owner(), t);
    q.SetSQL("UPDATE NOTA_FISCAL SET BASE_CALCULO_ICMS_NF = :BC, VALOR_ICMS_NF = :VI, BASE_SUBST_NF = :BS, "
             "VALOR_SUBST_NF = :VS, VALOR_TOTAL_PROD_NF = :VP, VALOR_FRETE_NF = :FR, VALOR_SEGURO_NF = :SE, "
             "OUTRAS_DESPESAS_NF = :OD, VALOR_IPI_NF = :IPI, VALOR_TOTAL_NF = :VT, DESCONTO_NF = :DE, "
             "VALOR_PIS = :PIS, VALOR_COFINS = :COF WHERE COD_NF = :N");
    Liga(q, {{"BC", Centavos(tt.baseIcms)}, {"VI", Centavos(tt.valorIcms)}, {"BS", Centavos(tt.baseSub)},
              {"VS", Centavos(tt.valorSub)}, {"VP", Centavos(tt.totalProdutos)}, {"FR", a.frete}, {"SE", a.seguro},
              {"OD", a.outrasDespesas}, {"IPI", Centavos(tt.ipi)}, {"VT", totalNota}, {"DE", a.desconto},
              {"PIS", Centavos(tt.pis)}, {"COF", Centavos(tt.cofins)}, {"N", codNf}});
    try {
        q.ExecSQL();
    } catch (const std::exception&) {
        // Whatever the database reports is replaced by the caller's message, since the same update
        // serves both the creation and the finalising of a note.
        throw ErroNota(erro);
    }
}

// One book record with its lines: the exits book, or the entries book of an
// entry note (its supplier given).
int GravaRegistroLivro(db::Transaction& t, bool entradas, TDateTime data, int codEmp, int codFor, Currency valorTotal,
                       const NotaGerada& nota, const Destinatario& dest, const std::vector<LinhaLivroNota>& linhas) {
    // The two procedures share the parameters bound first; those that exist in only one of them
    // are bound in the branch below. A parameter added to one procedure belongs in its own branch.
    db::StoredProc sp(t.Owner(), t, entradas ? "SP_INSERT_REG_ENTRADAS" : "SP_INSERT_REG_SAIDAS");
    Liga(sp, {{"DATA", db::Value::Date(data)}, {"CNPJ", dest.cnpj}, {"CODMODELO", nota.modelo}});
    TextoOuNulo(sp.ParamByName("SERIE"), nota.serie);
    Liga(sp, {{"NUMERONOTA", nota.numero}, {"EMITENTE", "P"}, {"VALORTOTAL", Centavos(valorTotal)},
              {"SITUACAO", "N"}, {"CODEMP", codEmp}, {"UF", dest.uf}, {"INSC", dest.inscricao}});
    // The entries record points to the note through CODNF and the exits record through CODSAIDA.
    // FinalizaNota later finds an existing record by that link, so it must be filled here.
    if (entradas) {
        sp.ParamByName("CODFOR").SetAsInteger(codFor);
        sp.ParamByName("CODENTRADA").Clear();
        sp.ParamByName("SUBSERIE").Clear();
        sp.ParamByName("CIFFOB").Clear();
        sp.ParamByName("CODNF").SetAsInteger(nota.codNf);
    } else {
        // NUMERONOTA and NFINAL get the same number because the record covers a single note.
        // CODMAPA stays NULL, which keeps the record apart from those that ExcluiMapas deletes by
        // their map code.
        Liga(sp, {{"CODSAIDA", nota.codNf}, {"NFINAL", nota.numero}});
        sp.ParamByName("CODMAPA").Clear();
    }
    int codReg = 0;
    // The procedure is opened, not just executed, because it returns a row with the new record's
    // code. The lines below need that code, so the header must come first.
    try {
        sp.Open();
        codReg = sp.FieldByName("CODREG").AsInteger();
    } catch (const std::exception&) {
        throw ErroNota(entradas ? "Erro ao gravar na tabela registro_livro_entradas"
                                : "Erro ao gravar na tabela registro_livro_saídas");
    }
    // The lines carry no withheld ICMS: both of those columns are written as 0. The header total
    // comes from the caller and is not checked here against the lines, so the two must already
    // agree.
    for (const auto& l : linhas) {
        db::Query q(t.Owner(), t);
        q.SetSQL(std::string("INSERT INTO ") + (entradas ? "ITENS_REGISTRO_LIVRO_ENTRADAS" : "ITENS_REGISTRO_LIVRO_SAIDAS") +
                 " (CODIGO, ORDEM, CFOP, BASE_CALCULO, VALOR_ICMS, ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, "
                 "CODIGO_EMPRESA, VALOR_TOTAL, ICMS_RETIDO, BASE_CALCULO_RETIDO) VALUES (:C, :O, :CF, :BC, :VI, :IS, "
                 ":OU, :AL, :E, :VT, 0, 0)");
        Liga(q, {{"C", codReg}, {"O", l.ordem}, {"CF", l.cfop}, {"BC", Centavos(l.baseCalculo)},
                  {"VI", Centavos(l.valorIcms)}, {"IS", Centavos(l.isentas)}, {"OU", Centavos(l.outras)},
                  {"AL", l.aliquota}, {"E", codEmp}, {"VT", Centavos(l.valorTotal)}});
        q.ExecSQL();
    }
    return codReg;
}

// The receivables of a note (:N its code, :D its document text); rows of
// older versions carry the text only.
constexpr const char* kReceberDaNota = "(COD_NF = :N OR (COD_NF IS NULL AND NUMDOCUMENTO_CTR = :D))";

// Duplicates and receivables of a note, replacing what it had. Receivables
// carry the note's code, so only this note's rows are touched.
void GravaParcelas(db::Transaction& t, int codNf, int codEmp, int codCli, TDateTime emissao,
                   const std::vector<Parcela>& parcelas, bool comReceber, int codCob, int codClassif, int caixa) {
    {
        // Clearing both tables first makes a repeated call replace the billing instead of doubling
        // it. With an empty list of installments the method is a plain delete, which
        // ExcluiFaturasNota relies on.
        db::Query q(t.Owner(), t);
        q.SetSQL("DELETE FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :N");
        q.ParamByName("N").SetAsInteger(codNf);
        q.ExecSQL();
        db::Query r(t.Owner(), t);
        r.SetSQL(std::string("DELETE FROM CONTAS_RECEBER WHERE ") + kReceberDaNota);
        Liga(r, {{"N", codNf}, {"D", DocumentoNota(codNf)}});
        r.ExecSQL();
    }
    for (const auto& p : parcelas) {
        db::Query f(t.Owner(), t);
        f.SetSQL("INSERT INTO FATURAS_NOTAS_FISCAIS (COD_NF, PARCELA, VALOR, VENCIMENTO) VALUES (:N, :P, :V, :D)");
        Liga(f, {{"N", codNf}, {"P", p.numero}, {"V", p.valor}, {"D", db::Value::Date(p.vencimento)}});
        f.ExecSQL();
        // Without receivables only the duplicate is written. That is the case for entry notes and
        // for sales whose receivables already exist.
        if (!comReceber) continue;
        db::Query g(t.Owner(), t);
        // RDB$DATABASE has exactly one row, so the generator advances once per installment.
        // Firebird generators are outside transaction control: a rollback leaves a gap in the
        // codes but never hands the same one out twice.
        g.SetSQL("SELECT GEN_ID(GNT_COD_CONTAS_RECEBER, 1) AS C FROM RDB$DATABASE");
        g.Open();
        const int codCtr = g.FieldByName("C").AsInteger();
        db::Query c(t.Owner(), t);
        // COD_VENDA is NULL, so these receivables belong to the note alone and are found again by
        // COD_NF. A later search by sale code does not return them.
        c.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, "
                 "VENCTO_CTR, VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, DESCONTO_CONCEDIDO_CTR, DESCONTO_CTR, "
                 "ACRESCIMO_CTR, ACRESCIMO_RECEBIDO_CTR, CAIXA_EMISSAO_CTR, COD_CAI, PARCELA_CTR, DEVOLUCAO_CTR, "
                 "CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR, COD_NF) VALUES (:CTR, 1, :E, :DT, NULL, :CLI, :VENC, :V, "
                 ":PAGO, :VP, :COB, 0, 0, 0, 0, :CX, :CAI, :P, 0, :CL, :DOC, :N)");
        Liga(c, {{"CTR", codCtr}, {"E", codEmp}, {"DT", db::Value::Date(emissao)}, {"CLI", codCli},
                  {"VENC", db::Value::Date(p.vencimento)}, {"V", p.valor}});
        // A down payment is recorded as already received: paid in full on the issue date at the
        // given cash desk. The other installments stay open, with no payment date, no receiving
        // desk and a paid value of zero.
        if (p.entrada) {
            Liga(c, {{"PAGO", db::Value::Date(emissao)}, {"VP", p.valor}, {"CAI", caixa}});
        } else {
            c.ParamByName("PAGO").Clear();
            c.ParamByName("VP").SetAsCurrency(kZero);
            c.ParamByName("CAI").Clear();
        }
        Liga(c, {{"COB", codCob}, {"CX", caixa}, {"P", p.numero}, {"CL", codClassif}, {"DOC", DocumentoNota(codNf)},
                  {"N", codNf}});
        c.ExecSQL();
    }
}

// The payment plan feeds DivideParcelas, while the classification code goes straight to the
// receivables. They are read from the same sale type but can be replaced separately, as
// GeraFaturaNota does.
struct Plano {
    PlanoPagamento plano;
    int codClassif = 0;
};

// A sale type that is not found gives the default plan and classification 0, not an error. A
// failure of the query itself does leave as an exception, and GeraFaturaNota depends on that
// difference.
Plano LePlano(db::Transaction& t, int codTpv) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, "
             "CODIGO_CLASSIFICACAO FROM TIPO_VENDA WHERE COD_TPV = :T");
    q.ParamByName("T").SetAsInteger(codTpv);
    q.Open();
    Plano p;
    if (q.Eof()) return p;
    p.plano.parcelas = q.FieldByName("QTDPARCELAS_TPV").AsInteger();
    p.plano.diasPrimeira = q.FieldByName("DIASPRIPARC_TPV").AsInteger();
    p.plano.diasEntre = q.FieldByName("DIASENTREPARC_TPV").AsInteger();
    p.plano.possuiEntrada = Apara(q.FieldByName("POSSUI_ENTRADA").AsString()) == "S";
    p.plano.percEntrada = q.FieldByName("PERC_ENTRADA").AsCurrency();
    p.codClassif = q.FieldByName("CODIGO_CLASSIFICACAO").AsInteger();
    return p;
}

}  // namespace

// Loads a note's stored items as input for the tax calculation. When ordens is given, the ORDEM
// values are appended in the same sequence as the result, so index k means the same item in both;
// pass an empty vector or that pairing breaks. A null pointer skips them.
std::vector<ItemCalculo> ItensParaCalculo(db::Transaction& t, int codNf, std::vector<int>* ordens) {
    // The LEFT JOINs keep an item whose CFOP, ICMS group or product is missing; inner joins would
    // drop it from the totals without notice. ORDER BY I.ORDEM is part of the contract, since
    // SemIcmsNaoDeclarado matches its own query to these items by position.
    const auto linhas = db::QueryRows(
        t,
        "SELECT I.ORDEM, I.QUANT, I.UNIT, I.ALIQ, I.REDUCAO_ICMS, I.VR_AGREGADO, I.ALIQUOTA_FORA_ESTADO, "
             "I.ALIQ_IPI, I.ALIQ_PIS, I.ALIQ_COFINS, I.SUB_TRIBUTARIA, I.COD_CFO, C.DESTACA_ICMS, G.TIPO_GRP, "
             "COALESCE(NULLIF(TRIM(I.CST_IPI), ''), P.CST_IPI) AS CST_IPI FROM ITENS_NOTA_FISCAL I "
             "LEFT JOIN CFOP C ON C.COD_CFO = I.COD_CFO "
             "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
             "WHERE I.COD_NF = :N ORDER BY I.ORDEM",
        {{"N", codNf}});
    std::vector<ItemCalculo> itens;
    for (const auto& q : linhas) {
        ItemCalculo i;
        if (ordens) ordens->push_back(q["ORDEM"].AsInteger());
        i.quant = q["QUANT"].AsCurrency();
        i.unit = q["UNIT"].AsCurrency();
        i.aliq = q["ALIQ"].AsCurrency();
        i.reducaoIcms = q["REDUCAO_ICMS"].AsCurrency();
        i.vrAgregado = q["VR_AGREGADO"].AsCurrency();
        i.aliquotaForaEstado = q["ALIQUOTA_FORA_ESTADO"].AsCurrency();
        i.aliqIpi = q["ALIQ_IPI"].AsCurrency();
        // The CST IPI the item's NF-e declares: the item's, else its product's.
        i.ipiTributado = common::notas::IpiTributado(q["CST_IPI"].AsString());
        i.aliqPis = q["ALIQ_PIS"].AsCurrency();
        i.aliqCofins = q["ALIQ_COFINS"].AsCurrency();
        i.subTributaria = Apara(q["SUB_TRIBUTARIA"].AsString()) == "S";
        i.destacaIcms = Apara(q["DESTACA_ICMS"].AsString()) == "S";
        i.tipoGrp = Apara(q["TIPO_GRP"].AsString());
        i.cfop = q["COD_CFO"].AsString();
        itens.push_back(i);
    }
    return itens;
}

// What the NF-e declares is what the stored items, the note's totals and its book lines carry.
std::vector<bool> SemIcmsNaoDeclarado(db::Transaction& t, int codNf, std::vector<ValoresItem>& valores) {
    // Takes the item's own ICMS out of values that the NF-e will not declare, changing the vector
    // in place, and returns one mark per item. The CSOSN used is the item's own or, when blank,
    // its product's.
    std::vector<bool> sem(valores.size(), false);
    const auto linhas = db::QueryRows(
        t,
        "SELECT C.USA_CSOSN, COALESCE(NULLIF(TRIM(I.CSOSN), ''), P.CSOSN) AS CSOSN FROM ITENS_NOTA_FISCAL I "
        "LEFT JOIN CFOP C ON C.COD_CFO = I.COD_CFO "
        "LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_NF = :N ORDER BY I.ORDEM",
        {{"N", codNf}});
    // Row k of this query is taken to be valores[k]. That holds only while the vector was built by
    // ItensParaCalculo for the same note and in the same transaction, with no item added or
    // removed in between. The double bound just prevents reading past either list.
    for (std::size_t k = 0; k < linhas.size() && k < valores.size(); ++k) {
        if (!common::notas::SemIcmsProprioNaNota(linhas[k]["USA_CSOSN"].AsString(), linhas[k]["CSOSN"].AsString()))
            continue;
        common::notas::TiraIcmsProprio(valores[k]);
        sem[k] = true;
    }
    return sem;
}

// Runs the work in its own transaction and commits if nothing is thrown. An ErroNota keeps its
// text, because it was written for the user; any other exception is replaced by the given message.
// Both cases roll back first.
void EmTransacao(db::Database& banco, const char* erro, const std::function<void(db::Transaction&)>& trabalho) {
    db::Transaction t(banco);
    try {
        t.StartTransaction();
        trabalho(t);
        t.Commit();
    } catch (const ErroNota&) {
        // StartTransaction is inside the try, so a failure may arrive with no transaction active;
        // the test avoids a rollback that has nothing to undo.
        if (t.InTransaction()) t.Rollback();
        throw;
    } catch (const std::exception&) {
        if (t.InTransaction()) t.Rollback();
        throw ErroNota(erro);
    }
}

// Uses the internal code, not the printed number: code 57 gives "NF 57". Older receivables are
// recognised by this exact text, so a change of format would make them unreachable for deletion
// and alteration.
std::string DocumentoNota(int codNf) { return "NF " + std::to_string(codNf); }

// Reads the lines of an other entry or other exit as items for GeraNotaMovimento. Any origin other
// than OutraEntrada reads the exits table, so it is not the way to load a sale. A line whose
// product no longer exists still comes through the LEFT JOIN, without the product's unit and tax
// codes.
std::vector<ItemMovimento> ItensOutroMovimento(db::Database& banco, OrigemNota origem, int codOutra) {
    const auto linhas = db::QueryRows(
        banco,
        std::string("SELECT I.COD_PRO, P.UNIDADE_SAIDA_PRO, I.CST, I.COD_GRP, I.CFOP, I.QUANT_ITEM, I.VALOR_ITEM, "
                         "I.ALIQ_ICMS, I.REDUCAO_ICMS, I.IPI, P.CST_IPI, P.CSOSN, P.CST_PIS, P.CST_COFINS FROM ") +
             (origem == OrigemNota::OutraEntrada ? "ITENS_OUTRAS_ENTRADAS" : "ITENS_OUTRAS_SAIDAS") +
             " I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_OUTRA = :C ORDER BY I.ORDEM",
        {{"C", codOutra}});
    std::vector<ItemMovimento> itens;
    for (const auto& q : linhas) {
        ItemMovimento i;
        i.codPro = q["COD_PRO"].AsInteger();
        i.unidade = Apara(q["UNIDADE_SAIDA_PRO"].AsString());
        i.cst = Apara(q["CST"].AsString());
        i.codGrp = q["COD_GRP"].AsInteger();
        i.codCfo = q["CFOP"].AsInteger();
        i.quant = q["QUANT_ITEM"].AsCurrency();
        i.unit = q["VALOR_ITEM"].AsCurrency();
        i.aliq = q["ALIQ_ICMS"].AsCurrency();
        i.reducaoIcms = q["REDUCAO_ICMS"].AsCurrency();
        i.aliqIpi = q["IPI"].AsCurrency();
        // The product's codes, which the note's NF-e declares: stored on the item, so the
        // note and every file read them as the document has them.
        i.cstIpi = Apara(q["CST_IPI"].AsString());
        i.csosn = Apara(q["CSOSN"].AsString());
        i.cstPis = Apara(q["CST_PIS"].AsString());
        i.cstCofins = Apara(q["CST_COFINS"].AsString());
        itens.push_back(i);
    }
    return itens;
}

// The first digit of a CFOP tells direction and region, so only the last three are tested: 1202,
// 2202 and 5202 all become 202, a return, while 1102 becomes 102 and is not.
bool CfopDeDevolucao(int cfop) {
    const int op = cfop % 1000;
    return (op >= 201 && op <= 209) || op == 410 || op == 411 || op == 503 || op == 504 || op == 553 ||
           (op >= 660 && op <= 662) || op == 918 || op == 919;
}

// One item with another kind of CFOP is enough to make the note an ordinary entry. The test for an
// empty list is needed because all_of is true for no items at all.
bool DevolucaoDeEntrada(const DadosMovimento& d) {
    return d.origem == OrigemNota::OutraEntrada && !d.itens.empty() &&
           std::all_of(d.itens.begin(), d.itens.end(), [](const ItemMovimento& i) { return CfopDeDevolucao(i.codCfo); });
}

// Creates the whole note in one transaction: header, items, links to the movement, taxes, totals,
// book record and, for a sale, the billing. Input is checked before the transaction opens. Any
// exception after that skips the commit at the end, so a movement is not left linked to a
// half-made note.
NotaGerada GeraNotaMovimento(db::Database& banco, const DadosMovimento& d) {
    if (Apara(d.codTransp).empty()) throw ErroNota("Digite o código da transportadora");
    // Only the dates count, not the times: leaving on the day of issue is accepted even when the
    // hour of saida is earlier than that of emissao.
    if (platform::sys::DateOf(d.saida) < platform::sys::DateOf(d.emissao))
        throw ErroNota("Data da saída não pode ser menor que data da emissão");
    if (d.itens.empty()) throw ErroNota("Nenhum Item Lançado");
    int codTransp = 0;
    try {
        // stoi throws both for text that does not start with a number and for one too large for an
        // int. Both get the same message as an empty field.
        codTransp = std::stoi(Apara(d.codTransp));
    } catch (const std::exception&) {
        throw ErroNota("Digite o código da transportadora");
    }
    const bool entrada = d.origem == OrigemNota::OutraEntrada;
    // The service refuses a return without the note it returns.
    const bool devolucao = DevolucaoDeEntrada(d);
    // Only the digits are kept before counting, so a key typed with spaces or dots passes if it
    // has 44 of them. For a movement that is not a return the key is neither checked nor stored.
    const std::string chaveDevolvida = platform::util::OnlyNumbers(d.chaveDevolvida);
    if (devolucao && chaveDevolvida.size() != 44) throw ErroNota(kMsgChaveDevolvida);

    db::Transaction t(banco);
    db::TransactionScope scope(t);
    const Parametros par = LeParametros(t, d.codEmp);
    // The party of this movement decides, every time.
    const Destinatario dest =
        LeDestinatario(t, entrada, d.codParte, entrada ? kErroFornecedorLivro : kErroClienteLivro);
    NotaGerada nota;
    nota.modelo = par.modelo;
    nota.serie = par.serie;
    // The states are compared as trimmed text. The addressee is the supplier for an entry and the
    // customer otherwise.
    nota.dentroEstado = EstadoEmpresa(t, d.codEmp) == dest.uf;

    try {
        db::StoredProc sp(banco, t, "SP_INSERT_NOTA_FISCAL");
        sp.ParamByName("CODEMP").SetAsInteger(d.codEmp);
        // Exactly one of customer and supplier is filled and the other is NULL. FinalizaNota
        // relies on this when it picks the addressee for the book by looking at which code is
        // present.
        if (entrada) {
            sp.ParamByName("CODCLI").Clear();
            sp.ParamByName("CODFOR").SetAsInteger(d.codParte);
        } else {
            sp.ParamByName("CODCLI").SetAsInteger(d.codParte);
            sp.ParamByName("CODFOR").Clear();
        }
        Liga(sp, {{"DATAEMISSAO", db::Value::Date(d.emissao)}, {"DATASAIDA", db::Value::Date(d.saida)},
                  {"HORASAIDA", db::Value::Time(d.horaSaida)}});
        // A sale is type 0, an other exit 4, an other entry 5, and a return has its own constant.
        // GeraFaturaNota and FinalizaNota take types above 4 as entry notes, so a new type must
        // fall on the right side of that limit.
        Liga(sp, {{"CODTRANSP", codTransp}, {"TIPONF", d.origem == OrigemNota::Venda ? 0 : devolucao ? kNotaDevolucaoEntrada : entrada ? 5 : 4},
                  {"FRETECONTA", d.freteConta}, {"TIPOCLIENTE", "F"}});
        InteiroOuNulo(sp.ParamByName("CODTPV"), d.codTpv);
        TextoOuNulo(sp.ParamByName("SERIE"), par.serie);
        TextoOuNulo(sp.ParamByName("CF"), par.modelo);
        Liga(sp, {{"QUANTIDADE", d.quantidade}, {"ESPECIE", Apara(d.especie)}, {"MARCA", Apara(d.marca)},
                  {"NUMERO", Apara(d.numero)}, {"PESOBRUTO", d.pesoBruto}, {"PESOLIQUIDO", d.pesoLiquido},
                  {"DESCONTO", d.origem == OrigemNota::Venda ? d.desconto : kZero}});
        TextoOuNulo(sp.ParamByName("INFORMACOES"), d.informacoes);
        sp.Open();
        // CODIGO is the internal key used by all the links below. NUMERONF is the number the note
        // shows, also written to the movement and the book.
        nota.codNf = sp.FieldByName("CODIGO").AsInteger();
        nota.numero = sp.FieldByName("NUMERONF").AsInteger();
    } catch (const ErroNota&) {
        throw;
    } catch (const std::exception&) {
        throw ErroNota("erro ao gravar a NF");
    }

    int ordem = 0;
    for (const auto& i : d.itens) {
        db::Query q(banco, t);
        // Tax values, discount and freight start at zero and are filled by GravaValoresItem
        // further down, once the calculation has read these rows back. VR_AGREGADO and
        // ALIQUOTA_FORA_ESTADO are also stored as zero and enter the calculation that way.
        q.SetSQL("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, CST, UNIDADE, "
                 "QUANT, UNIT, DESCONTO, FRETE, ALIQ, REDUCAO_ICMS, SUB_TRIBUTARIA, VR_AGREGADO, "
                 "ALIQUOTA_FORA_ESTADO, ALIQ_IPI, ALIQ_PIS, ALIQ_COFINS, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS, "
                 "BASE_SUBTRIB, VALOR_SUBTRIB, VALOR_IPI, VEN_COD_VEN, CST_IPI, CSOSN, CST_PIS, CST_COFINS) VALUES "
                 "(:N, :O, :E, :P, :G, :CF, :CST, :U, :Q, :UN, 0, 0, :AL, :RED, :ST, 0, 0, :IPI, :PIS, :COF, 0, 0, 0, "
                 "0, 0, 0, :VEN, :CSTIPI, :CSOSN, :CSTPIS, :CSTCOF)");
        // The increment comes before the use, so items are numbered from 1 in the order of
        // d.itens.
        Liga(q, {{"N", nota.codNf}, {"O", ++ordem}, {"E", d.codEmp}, {"P", i.codPro}});
        InteiroOuNulo(q.ParamByName("G"), i.codGrp);
        InteiroOuNulo(q.ParamByName("CF"), i.codCfo);
        TextoOuNulo(q.ParamByName("CST"), i.cst);
        TextoOuNulo(q.ParamByName("U"), i.unidade);
        Liga(q, {{"Q", i.quant}, {"UN", i.unit}, {"AL", i.aliq}, {"RED", i.reducaoIcms},
                  {"ST", i.subTributaria ? "S" : "N"}, {"IPI", i.aliqIpi}, {"PIS", i.aliqPis}, {"COF", i.aliqCofins}});
        // Only a sale's items carry the movement's code here; passing 0 for the other origins
        // makes the column NULL.
        InteiroOuNulo(q.ParamByName("VEN"), d.origem == OrigemNota::Venda ? d.codMovimento : 0);
        TextoOuNulo(q.ParamByName("CSTIPI"), i.cstIpi);
        TextoOuNulo(q.ParamByName("CSOSN"), i.csosn);
        TextoOuNulo(q.ParamByName("CSTPIS"), i.cstPis);
        TextoOuNulo(q.ParamByName("CSTCOF"), i.cstCofins);
        try {
            q.ExecSQL();
        } catch (const std::exception&) {
            throw ErroNota("erro ao gravar os itens da NF");
        }
    }

    if (devolucao)
        db::Execute(t,
                    "INSERT INTO NOTA_FISCAL_REF (COD_EMP, COD_NF, ORDEM, CHAVE, ECF, COO) VALUES (:E, :N, 1, :K, '0', 0)",
                    {{"E", d.codEmp}, {"N", nota.codNf}, {"K", chaveDevolvida}});

    // Links between the movement and its invoice.
    if (d.origem != OrigemNota::Venda) {
        // The link is written in both directions. The number placed on the movement is what
        // ConfereMovimentoSemNota later reads to refuse changes to it, so this update also locks
        // the movement's lines.
        db::Query q(banco, t);
        q.SetSQL(std::string("UPDATE ") + (entrada ? "OUTRAS_ENTRADAS" : "OUTRAS_SAIDAS") +
                 " SET COD_NF = :N, NUMERO_NOTA_FISCAL = :NUM, SERIE_NOTA_FISCAL = :S, CODIFICACAO_FISCAL = :M "
                 "WHERE COD_OUTRA = :C");
        Liga(q, {{"N", nota.codNf}, {"NUM", nota.numero}});
        TextoOuNulo(q.ParamByName("S"), par.serie);
        TextoOuNulo(q.ParamByName("M"), par.modelo);
        q.ParamByName("C").SetAsInteger(d.codMovimento);
        q.ExecSQL();
        db::Query n(banco, t);
        n.SetSQL(std::string("UPDATE NOTA_FISCAL SET ") + (entrada ? "CODIGO_OUTRA_ENTRADA" : "CODIGO_OUTRA_SAIDA") +
                 " = :C WHERE COD_NF = :N");
        Liga(n, {{"C", d.codMovimento}, {"N", nota.codNf}});
        n.ExecSQL();
    } else {
        db::Query q(banco, t);
        q.SetSQL("UPDATE VENDAS SET COD_NF = :N, NUMERO_NOTA_FISCAL = :NUM, SERIE_NOTA_FISCAL = :S, "
                 "CODIFICACAO_FISCAL = :M WHERE COD_VEN = :C");
        Liga(q, {{"N", nota.codNf}, {"NUM", nota.numero}});
        TextoOuNulo(q.ParamByName("S"), par.serie);
        TextoOuNulo(q.ParamByName("M"), par.modelo);
        q.ParamByName("C").SetAsInteger(d.codMovimento);
        q.ExecSQL();
        db::Query n(banco, t);
        n.SetSQL("UPDATE NOTA_FISCAL SET COD_VENDA = :C WHERE COD_NF = :N");
        Liga(n, {{"C", d.codMovimento}, {"N", nota.codNf}});
        n.ExecSQL();
    }

    // Taxes per item, totals summed from the items.
    std::vector<int> ordens;
    // The items are read back from the rows just inserted, not taken from d.itens, because the
    // joins add what the movement lacks: whether the CFOP shows ICMS and the type of the ICMS
    // group. This must therefore follow the inserts and use the same transaction.
    const auto itens = ItensParaCalculo(t, nota.codNf, &ordens);
    const RateioNota rateio{kZero, d.origem == OrigemNota::Venda ? d.desconto : kZero, kZero};
    if (auto recusa = RecusaCalculo(itens, rateio)) throw ErroNota(*recusa);
    // The calculation options are given explicitly here, whereas FinalizaNota uses the defaults. A
    // change to the defaults does not reach this call, nor the other way round.
    auto valores = CalculaItens(itens, rateio, {LeituraReducaoIcms::AliquotaEfetiva, true});
    // Must come before the items are stored and the totals summed. Run later, it would leave the
    // rows, the header and the book with ICMS that the NF-e does not declare. The returned marks
    // are not needed here.
    SemIcmsNaoDeclarado(t, nota.codNf, valores);
    for (std::size_t k = 0; k < valores.size(); ++k) GravaValoresItem(t, nota.codNf, ordens[k], valores[k]);
    const auto totais = SomaTotais(valores, {kZero, kZero, kZero, rateio.desconto});
    // The note's total is the sum of the items' stored totals.
    Currency totalItens;
    for (const auto& v : valores) totalItens += v.valorTotal;
    GravaTotaisNota(t, nota.codNf, totais, {kZero, kZero, kZero, rateio.desconto}, totalItens,
                    "erro ao atualizar os totais da Nota Fiscal");

    // The book record: exits with the regime rule, entries always with the ICMS sums. It
    // carries the note's total (its lines' sum): the movement's total may differ from the
    // items' values by a unit price's rounding, and the record must balance to close.
    {
        // Entries, and companies with tipoEmp 1, get book lines with the summed ICMS; exits of
        // other companies get lines without it.
        const auto linhas = LinhasLivroDaNota(
            itens, valores, entrada || d.tipoEmp == 1 ? ValoresIcmsLivro::Somados : ValoresIcmsLivro::SemDestaqueIcms);
        // The supplier code matters only to the entries procedure, so 0 is passed for an exit and
        // never bound.
        nota.codRegistro = GravaRegistroLivro(t, entrada, d.emissao, d.codEmp, entrada ? d.codParte : 0, totalItens,
                                              nota, dest, linhas);
    }

    if (d.origem == OrigemNota::Venda) {
        // A sale closed with receivables keeps them as the note's billing:
        // they become the note's (document and code) and its duplicates, so
        // the customer does not owe the sale twice. Only a sale without any
        // gets the sale type's split.
        std::vector<Parcela> daVenda;
        {
            // The sale's receivables are read before any billing is written. One that already has
            // a payment date is marked as a down payment in the list.
            db::Query q(banco, t);
            q.SetSQL("SELECT PARCELA_CTR, VALOR_CTR, VENCTO_CTR, DTPAGTO_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = :V "
                     "ORDER BY PARCELA_CTR, VENCTO_CTR");
            q.ParamByName("V").SetAsInteger(d.codMovimento);
            q.Open();
            for (; !q.Eof(); q.Next())
                daVenda.push_back({q.FieldByName("PARCELA_CTR").AsInteger(), q.FieldByName("VALOR_CTR").AsCurrency(),
                                   q.FieldByName("VENCTO_CTR").AsDateTime(), !q.FieldByName("DTPAGTO_CTR").IsNull()});
        }
        if (daVenda.empty()) {
            const Plano plano = LePlano(t, d.codTpv);
            // The freight argument is zero because a note made from a movement has none yet. The
            // amount split is the movement's total, not the sum of the items.
            const auto parcelas = DivideParcelas(d.totalMovimento, kZero, plano.plano, d.emissao);
            GravaParcelas(t, nota.codNf, d.codEmp, d.codParte, d.emissao, parcelas, true, par.codCob, plano.codClassif,
                          d.caixa);
        } else {
            // The receivables already exist, so only duplicates are written and the collection,
            // classification and cash desk arguments go unused. The order matters: GravaParcelas
            // deletes receivables carrying the note's code, so the update that puts the code on
            // the sale's rows must come after it, or they would be deleted.
            GravaParcelas(t, nota.codNf, d.codEmp, d.codParte, d.emissao, daVenda, false, par.codCob, 0, d.caixa);
            db::Query q(banco, t);
            q.SetSQL("UPDATE CONTAS_RECEBER SET COD_NF = :N, NUMDOCUMENTO_CTR = :D WHERE COD_VENDA = :V");
            Liga(q, {{"N", nota.codNf}, {"D", DocumentoNota(nota.codNf)}, {"V", d.codMovimento}});
            q.ExecSQL();
        }
        db::Query c(banco, t);
        // Card receivables only get the note's document text; the table is reached by the sale
        // code and matches nothing when the sale had no card payment.
        c.SetSQL("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DOCUMENTO = :D WHERE COD_VEN = :V");
        Liga(c, {{"D", DocumentoNota(nota.codNf)}, {"V", d.codMovimento}});
        c.ExecSQL();
    }
    scope.Commit();
    return nota;
}

// Redoes the billing of a stored note. A first transaction reads the sale type's plan and a second
// one reads the note again and writes, so a failure in the plan query cannot spoil the transaction
// that does the writing. Returns the installments as stored.
std::vector<Parcela> GeraFaturaNota(db::Database& banco, int codNf, int codEmp, int caixa, const FaturaNaTela& tela) {
    // The plan is read on its own: a sale type that cannot be read is said
    // and the billing goes on with an empty plan.
    Plano plano;
    bool planoLido = true;
    {
        db::Transaction t(banco);
        db::TransactionScope scope(t);
        const auto tpv = db::QueryRow(t, "SELECT COD_TPV FROM NOTA_FISCAL WHERE COD_NF = :N AND COD_EMP = :E",
                                      {{"N", codNf}, {"E", codEmp}});
        if (!tpv) throw ErroNota("Nota fiscal não encontrada");
        const int codTpv = tpv->At(0).AsInteger();
        // The classification has a query of its own so that it survives when the larger query in
        // LePlano fails.
        if (const auto c = db::QueryRow(t, "SELECT CODIGO_CLASSIFICACAO FROM TIPO_VENDA WHERE COD_TPV = :T",
                                        {{"T", codTpv}}))
            plano.codClassif = c->At(0).AsInteger();
        try {
            // LePlano returns a whole new Plano, with classification 0 if no row is found, so the
            // value already read is saved and put back. If LePlano throws, the assignment never
            // happens and the saved classification is still in place.
            const int codClassif = plano.codClassif;
            plano = LePlano(t, codTpv);
            plano.codClassif = codClassif;
        } catch (const db::DbError&) {
            planoLido = false;
            plano.plano = {};
        }
    }
    // The warning is given after the first transaction's block has closed and before the second
    // opens, so no transaction waits on the user. Without a callback the empty plan is used
    // silently.
    if (!planoLido && tela.aviso) tela.aviso("Erro ao buscar o tipo de venda");
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    const auto lida = db::QueryRow(t,
                                   "SELECT TIPO_NOTA_FISCAL, COD_CLI, COD_FOR, DATA_EMISSAO_NF, VALOR_TOTAL_NF, "
                                   "VALOR_FRETE_NF FROM NOTA_FISCAL WHERE COD_NF = :N AND COD_EMP = :E",
                                   {{"N", codNf}, {"E", codEmp}});
    if (!lida) throw ErroNota("Nota fiscal não encontrada");
    const db::Row& q = *lida;
    // Entry notes are billed to the supplier's side: they get duplicates, but the !entradas passed
    // below keeps them out of CONTAS_RECEBER.
    const bool entradas = q["TIPO_NOTA_FISCAL"].AsInteger() > 4;
    const int codParte = (entradas ? q["COD_FOR"] : q["COD_CLI"]).AsInteger();
    const TDateTime emissao = q["DATA_EMISSAO_NF"].AsDateTime();
    // The form's total and freight when it gives them: billing follows what is shown.
    const Currency total = tela.total.value_or(q["VALOR_TOTAL_NF"].AsCurrency());
    const Currency frete = tela.frete.value_or(q["VALOR_FRETE_NF"].AsCurrency());
    // The test is on the total actually used, so a zero typed on the form is refused even when the
    // stored note has a value. It comes before GravaParcelas, leaving the old billing untouched.
    if (total <= kZero) throw ErroNota("Nota fiscal sem valor");
    const Parametros par = LeParametros(t, codEmp);
    // The freight is handed over separately only when the company's parameter asks for it in the
    // first installment; otherwise zero is passed and the total is split as one amount.
    const auto parcelas = DivideParcelas(total, par.freteNaPrimeira ? frete : kZero, plano.plano, emissao);
    GravaParcelas(t, codNf, codEmp, codParte, emissao, parcelas, !entradas, par.codCob, plano.codClassif, caixa);
    scope.Commit();
    return parcelas;
}

std::vector<FaturaNota> FaturasDaNota(db::Database& banco, int codNf) {
    std::vector<FaturaNota> v;
    for (const auto& r : db::QueryRows(banco,
                                       "SELECT PARCELA, VENCIMENTO, VALOR FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :N "
                                       "ORDER BY PARCELA",
                                       {{"N", codNf}}))
        v.push_back({r["PARCELA"].AsInteger(), r["VENCIMENTO"].AsDateTime(), r["VALOR"].AsCurrency()});
    return v;
}

// A due date after the issue date is shown as a date. On or before it, the value decides: on a
// note of 300.00, a duplicate of 300.00 reads "A VISTA" and one of 100.00 reads "ENTRADA".
std::string VencimentoDaFatura(const FaturaNota& f, TDateTime emissao, Currency totalNota) {
    if (f.vencimento > emissao) return platform::sys::DateToStr(f.vencimento);
    return f.valor == totalNota ? "A VISTA" : "ENTRADA";
}

// A CFOP that is not in the table counts as not registered.
bool CfopRegistradoEcf(db::Database& banco, int cfop) {
    const auto r = db::QueryRow(banco, "SELECT REGISTRADO_ECF FROM CFOP WHERE COD_CFO = :C", {{"C", cfop}});
    return r && Apara(r->At(0).AsString()) == "S";
}

// Removes the installment from the duplicates and the receivables together, so neither keeps a row
// the other lost. The remaining installments keep their numbers and values.
void ExcluiParcelaNota(db::Database& banco, int codNf, int parcela) {
    EmTransacao(banco, "Erro ao excluir as faturas", [&](db::Transaction& t) {
        db::Query f(banco, t);
        f.SetSQL("DELETE FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :N AND PARCELA = :P");
        Liga(f, {{"N", codNf}, {"P", parcela}});
        f.ExecSQL();
        db::Query r(banco, t);
        r.SetSQL(std::string("DELETE FROM CONTAS_RECEBER WHERE PARCELA_CTR = :P AND ") + kReceberDaNota);
        Liga(r, {{"N", codNf}, {"D", DocumentoNota(codNf)}, {"P", parcela}});
        r.ExecSQL();
    });
}

void ExcluiFaturasNota(db::Database& banco, int codNf) {
    // The zeros and the empty date are never stored: with no installments GravaParcelas only
    // performs its two deletes.
    EmTransacao(banco, "Erro ao excluir as faturas",
                [&](db::Transaction& t) { GravaParcelas(t, codNf, 0, 0, TDateTime(), {}, false, 0, 0, 0); });
}

// Changes value and due date on both the duplicate and its receivable. The sum of the installments
// is not compared with the note's total here. An entry note has no receivable, in which case the
// second update simply matches no row.
void AlteraParcelaNota(db::Database& banco, int codNf, int parcela, TDateTime vencimento, Currency valor) {
    EmTransacao(banco, "Erro ao gravar", [&](db::Transaction& t) {
        db::Query f(banco, t);
        f.SetSQL("UPDATE FATURAS_NOTAS_FISCAIS SET VALOR = :V, VENCIMENTO = :VENC WHERE COD_NF = :N AND PARCELA = :P");
        Liga(f, {{"N", codNf}, {"P", parcela}, {"V", valor}, {"VENC", db::Value::Date(vencimento)}});
        f.ExecSQL();
        db::Query r(banco, t);
        r.SetSQL(std::string("UPDATE CONTAS_RECEBER SET VALOR_CTR = :V, VENCTO_CTR = :VENC WHERE PARCELA_CTR = :P AND ") +
                 kReceberDaNota);
        Liga(r, {{"N", codNf}, {"D", DocumentoNota(codNf)}, {"P", parcela}, {"V", valor},
                  {"VENC", db::Value::Date(vencimento)}});
        r.ExecSQL();
    });
}

// Compares an exits record's total with the sum of its lines, exactly and without tolerance:
// 100.00 against 60.00 plus 39.99 is unbalanced. COALESCE makes a record without lines sum to
// zero, so it balances only if its own total is zero.
bool RegistroEquilibrado(db::Database& banco, int codigo) {
    const auto r = db::QueryRow(banco,
                                "SELECT R.VALOR_TOTAL, (SELECT COALESCE(SUM(I.VALOR_TOTAL), 0) FROM "
                                "ITENS_REGISTRO_LIVRO_SAIDAS I WHERE I.CODIGO = R.CODIGO) AS LINHAS FROM "
                                "REGISTRO_LIVRO_SAIDAS R WHERE R.CODIGO = :C",
                                {{"C", codigo}});
    if (!r) return true;  // a deleted record holds nobody back
    return (*r)["VALOR_TOTAL"].AsCurrency() == (*r)["LINHAS"].AsCurrency();
}

void ConfereFechamentoRegistro(db::Database& banco, int codigo) {
    if (!RegistroEquilibrado(banco, codigo)) throw ErroNota("Verifique os valores digitados");
}

// Applies the same test as ConfereFechamentoRegistro; only the capitals in the message differ.
void ConfereNovoRegistro(db::Database& banco, int codigo) {
    if (!RegistroEquilibrado(banco, codigo)) throw ErroNota("Verifique os Valores Digitados");
}

// Adds a line to an other exit and takes its quantity from stock in the same transaction, so
// neither happens alone. Returns the line's ORDEM within the movement.
int IncluiItemOutraSaida(db::Database& banco, const LinhaOutraSaida& l) {
    if (l.quant == kZero) throw ErroNota("Digite a quantidade");
    if (l.valor == kZero) throw ErroNota("Digite o valor");
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    bool permiteNegativo = false;
    {
        const auto p = db::QueryRow(t, "SELECT SAIDAS_ESTOQUE_NEGATIVO FROM PARAMETROS WHERE COD_EMP = :E",
                                    {{"E", l.codEmp}});
        // A company without a PARAMETROS row is treated as not allowing negative stock.
        permiteNegativo = p && Apara(p->At(0).AsString()) == "S";
    }
    // The stock rows stay locked until the line is written, so two stations
    // cannot both take the last units.
    {
        db::Query lock(banco, t);
        lock.SetSQL("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = :P AND COD_EMP = :E WITH LOCK");
        Liga(lock, {{"P", l.codPro}, {"E", l.codEmp}});
        lock.Open();
        Currency estoque;
        // Firebird locks the rows of a WITH LOCK query as they are fetched, so the loop must run
        // to the end to hold them all. The check uses the sum of the product's rows in the
        // company, not just the line's location: with rows of 3 and 2, a quantity of 5 passes and
        // 6 is refused.
        for (; !lock.Eof(); lock.Next()) estoque += lock.FieldByName("ESTOQUE").AsCurrency();
        if (!permiteNegativo && estoque - l.quant < kZero) throw ErroNota("Produto com estoque negativo");
    }
    db::Query o(banco, t);
    // The first line gets 1. After a delete in the middle the gap remains, while the number of a
    // deleted last line is used again.
    o.SetSQL("SELECT COALESCE(MAX(ORDEM), 0) + 1 AS O FROM ITENS_OUTRAS_SAIDAS WHERE COD_OUTRA = :C");
    o.ParamByName("C").SetAsInteger(l.codOutra);
    o.Open();
    const int ordem = o.FieldByName("O").AsInteger();
    o.Close();
    db::Query q(banco, t);
    q.SetSQL("INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM, CFOP, "
             "CANCELADO, CODIGO_LOCAL_ESTOQUE, COD_GRP, CST, ALIQ_ICMS, REDUCAO_ICMS, IPI, VALOR_CUSTO) VALUES "
             "(:C, :O, :P, :E, :Q, :V, :CF, 0, :L, :G, :CST, :AL, :RED, :IPI, 0)");
    Liga(q, {{"C", l.codOutra}, {"O", ordem}, {"P", l.codPro}, {"E", l.codEmp}, {"Q", l.quant}, {"V", l.valor}});
    InteiroOuNulo(q.ParamByName("CF"), l.cfop);
    q.ParamByName("L").SetAsInteger(l.local);
    InteiroOuNulo(q.ParamByName("G"), l.codGrp);
    TextoOuNulo(q.ParamByName("CST"), l.cst);
    Liga(q, {{"AL", l.aliqIcms}, {"RED", l.reducaoIcms}, {"IPI", l.ipi}});
    q.ExecSQL();
    // BaixaProduto adds the quantity it receives, so an exit passes it negated.
    // ExcluiItemOutroMovimento uses the opposite sign to undo it.
    backoffice::stock::BaixaProduto(t, l.codEmp, l.codPro, -l.quant, l.local);
    scope.Commit();
    return ordem;
}

// Adds a line to an other entry and books the stock. The CFOP and the ICMS rate are decided here,
// not by the caller, and come back in ItemGravado with the ORDEM so that the screen can show what
// was stored.
ItemGravado IncluiItemOutraEntrada(db::Database& banco, const LinhaOutraEntrada& l) {
    if (l.quant == kZero) throw ErroNota("Digite a quantidade");
    if (l.valor == kZero) throw ErroNota("Digite o valor");
    if (l.codGrp <= 0) throw ErroNota("Grupo de ICMS Inválido");
    if (Apara(l.cst).empty()) throw ErroNota("CST Inválido");
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    // Starting from zero makes a missing TIPO_ES row fail the same test below as a row with the
    // codes left blank.
    int tributado = 0, substituicao = 0;
    if (const auto q = db::QueryRow(
            t,
            l.dentroEstado
                ? "SELECT CFOP_ESTADO_TRIBUTADO AS T, CFOP_ESTADO_SUBSTITUICAO AS S FROM TIPO_ES WHERE COD_ES = :C"
                : "SELECT CFOP_FORA_TRIBUTADO AS T, CFOP_FORA_SUBSTITUICAO AS S FROM TIPO_ES WHERE COD_ES = :C",
            {{"C", l.codEs}})) {
        tributado = (*q)["T"].AsInteger();
        substituicao = (*q)["S"].AsInteger();
    }
    // Both codes are required although the line uses only one, since the product's group, read
    // next, decides which.
    if (tributado == 0 || substituicao == 0) throw ErroNota("Verifique o CFOP no cadastro de Tipo de Outras Entradas");
    ItemGravado r;
    try {
        // The product's group of the side that applies decides taxed or ST.
        db::Query q(banco, t);
        // A column name cannot be a query parameter, so it is picked from two fixed names. A
        // product of group type "ST" gets the substitution CFOP; any other type, or a product or
        // group not found, gets the taxed one. This group serves only the CFOP: the rate comes
        // from l.codGrp.
        q.SetSQL(std::string("SELECT G.TIPO_GRP FROM PRODUTO P JOIN GRUPO_ICMS G ON G.COD_GRP = ") +
                 (l.dentroEstado ? "P.ICMS_CF_EST" : "P.ICMS_CF_FORA") + " WHERE P.COD_PRO = :P");
        q.ParamByName("P").SetAsInteger(l.codPro);
        q.Open();
        r.cfop = !q.Eof() && Apara(q.FieldByName("TIPO_GRP").AsString()) == "ST" ? substituicao : tributado;
    } catch (const std::exception&) {
        throw ErroNota("erro ao buscar o grupo de icms do produto");
    }
    {
        // The rate as the group has it now, whatever the screen last showed.
        db::Query q(banco, t);
        q.SetSQL("SELECT ALIQUOTA_GRP FROM GRUPO_ICMS WHERE COD_GRP = :G");
        q.ParamByName("G").SetAsInteger(l.codGrp);
        q.Open();
        if (q.Eof()) throw ErroNota("Grupo de ICMS não Cadastrado");
        r.aliqIcms = q.FieldByName("ALIQUOTA_GRP").AsCurrency();
    }
    try {
        db::Query o(banco, t);
        o.SetSQL("SELECT COALESCE(MAX(ORDEM), 0) + 1 AS O FROM ITENS_OUTRAS_ENTRADAS WHERE COD_OUTRA = :C");
        o.ParamByName("C").SetAsInteger(l.codOutra);
        o.Open();
        r.ordem = o.FieldByName("O").AsInteger();
        o.Close();
        db::Query q(banco, t);
        q.SetSQL("INSERT INTO ITENS_OUTRAS_ENTRADAS (COD_OUTRA, ORDEM, COD_PRO, VALOR_ITEM, QUANT_ITEM, COD_EMP, CFOP, "
                 "CANCELADO, CODIGO_LOCAL_ESTOQUE, COD_GRP, CST, ALIQ_ICMS, REDUCAO_ICMS, IPI) VALUES (:C, :O, :P, :V, "
                 ":Q, :E, :CF, 0, :L, :G, :CST, :AL, :RED, :IPI)");
        Liga(q, {{"C", l.codOutra}, {"O", r.ordem}, {"P", l.codPro}, {"V", l.valor}, {"Q", l.quant},
                  {"E", l.codEmp}, {"CF", r.cfop}, {"L", l.local}, {"G", l.codGrp}, {"CST", Apara(l.cst)},
                  {"AL", r.aliqIcms}, {"RED", l.reducaoIcms}, {"IPI", l.ipi}});
        q.ExecSQL();
        // The positive quantity adds to stock. The call is inside the try, so a stock failure is
        // reported as a failure to save the item and the new line is not committed.
        backoffice::stock::BaixaProduto(t, l.codEmp, l.codPro, l.quant, l.local);
    } catch (const std::exception&) {
        throw ErroNota("Erro ao Gravar o Item");
    }
    scope.Commit();
    return r;
}

// Deletes one line of an other entry or exit and reverses its stock movement in one transaction. A
// failure in any step is reported with the same message.
void ExcluiItemOutroMovimento(db::Database& banco, OrigemNota origem, int codOutra, int ordem) {
    const bool entrada = origem == OrigemNota::OutraEntrada;
    const std::string tabela = entrada ? "ITENS_OUTRAS_ENTRADAS" : "ITENS_OUTRAS_SAIDAS";
    try {
        db::Transaction t(banco);
        db::TransactionScope scope(t);
        const auto lido = db::QueryRow(t, "SELECT COD_PRO, COD_EMP, QUANT_ITEM, CODIGO_LOCAL_ESTOQUE FROM " + tabela +
                 " WHERE COD_OUTRA = :C AND ORDEM = :O", {{"C", codOutra}, {"O", ordem}});
        // A line that is already gone ends the method quietly with nothing written, so repeating a
        // deletion does not move the stock twice.
        if (!lido) return;
        const db::Row& q = *lido;
        // These values are taken before the DELETE because the stock reversal after it needs them
        // and the row can no longer supply them.
        const int codPro = q["COD_PRO"].AsInteger();
        const int codEmp = q["COD_EMP"].AsInteger();
        const Currency quant = q["QUANT_ITEM"].AsCurrency();
        const int local = q["CODIGO_LOCAL_ESTOQUE"].AsInteger();
        db::Query d(banco, t);
        d.SetSQL("DELETE FROM " + tabela + " WHERE COD_OUTRA = :C AND ORDEM = :O");
        Liga(d, {{"C", codOutra}, {"O", ordem}});
        d.ExecSQL();
        // What the line booked goes back.
        backoffice::stock::BaixaProduto(t, codEmp, codPro, entrada ? -quant : quant, local);
        scope.Commit();
    } catch (const std::exception&) {
        throw ErroNota("Erro ao Excluir o Item");
    }
}

// Throws if the movement already has an invoice number of 1 or more, the number that
// GeraNotaMovimento writes to it. A movement that does not exist passes. It only checks, so
// callers must run it before they change or delete.
void ConfereMovimentoSemNota(db::Database& banco, OrigemNota origem, int codOutra) {
    const bool entrada = origem == OrigemNota::OutraEntrada;
    const auto q = db::QueryRow(banco,
                                std::string("SELECT NUMERO_NOTA_FISCAL FROM ") +
                                    (entrada ? "OUTRAS_ENTRADAS" : "OUTRAS_SAIDAS") + " WHERE COD_OUTRA = :C",
                                {{"C", codOutra}});
    if (q && q->At(0).AsInteger() >= 1)
        throw ErroNota(entrada ? "Outras entradas com Nota Fiscal não pode ser alterada ou excluída"
                               : "Outra Saída com Nota Fiscal não pode ser alterada ou excluída");
}

// Recalculates a stored note with the form's freight, insurance, expenses and discount, then
// rewrites its items, totals, transport data and book record in one transaction. It can be run
// again until the note has an access key. If the company does not generate the book, the record
// step is skipped.
NotaFinalizada FinalizaNota(db::Database& banco, int codNf, int codEmp, const DadosFinalizacao& f,
                            const std::function<bool()>& refazerRegistro) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    // The LEFT JOIN lets a note be finalised even if its company has no PARAMETROS row; the book
    // is then not generated.
    const auto lido = db::QueryRow(
        t,
        "SELECT N.TIPO_NOTA_FISCAL, N.COD_CLI, N.COD_FOR, N.DATA_EMISSAO_NF, N.NUMERO_NOTA_NF, N.SERIE_NOTA, "
        "N.CODIFICACAO_FISCAL, N.CHAVE_ACESSO_NFE, P.GERAR_SINTEGRA, P.CFOP_CUPOM_ESTADO, P.CFOP_CUPOM_FORA "
        "FROM NOTA_FISCAL N LEFT JOIN PARAMETROS P ON P.COD_EMP = N.COD_EMP "
        "WHERE N.COD_NF = :N AND N.COD_EMP = :E", {{"N", codNf}, {"E", codEmp}});
    if (!lido) throw ErroNota("Nota fiscal não encontrada");
    const db::Row& q = *lido;
    // A stored access key means the document was already issued electronically, so its figures
    // must stay as sent. The test comes before any write.
    if (!Apara(q["CHAVE_ACESSO_NFE"].AsString()).empty())
        throw ErroNota("NF-e ja foi enviada não pode ser alterada!");
    const int tipo = q["TIPO_NOTA_FISCAL"].AsInteger();
    // Types above 4 are entry notes. Type 1 is the note issued for fiscal coupons, which gets its
    // own text and a book record without values.
    const bool entradas = tipo > 4;
    const bool comCupom = tipo == 1;
    const int codCli = q["COD_CLI"].AsInteger();
    const int codFor = q["COD_FOR"].AsInteger();
    const TDateTime emissao = q["DATA_EMISSAO_NF"].AsDateTime();
    NotaGerada nota;
    nota.codNf = codNf;
    nota.numero = q["NUMERO_NOTA_NF"].AsInteger();
    nota.serie = Apara(q["SERIE_NOTA"].AsString());
    nota.modelo = Apara(q["CODIFICACAO_FISCAL"].AsString());
    const bool livro = Apara(q["GERAR_SINTEGRA"].AsString()) == "S";
    const int cfopCupomEstado = q["CFOP_CUPOM_ESTADO"].AsInteger();
    const int cfopCupomFora = q["CFOP_CUPOM_FORA"].AsInteger();

    std::vector<int> ordens;
    const auto itens = ItensParaCalculo(t, codNf, &ordens);
    // The goods' gross value must be summed over all items beforehand, because the apportionment
    // receives it along with the amounts to be shared out.
    Currency bruto;
    for (const auto& i : itens) bruto += common::notas::MercadoriaDoItem(i.quant, i.unit);
    const RateioNota rateio{f.frete, f.desconto, bruto, f.seguro, f.outrasDespesas};
    if (auto recusa = RecusaCalculo(itens, rateio)) throw ErroNota(*recusa);
    auto valores = CalculaItens(itens, rateio, {});
    // The marks are kept this time because the book lines below need to know which items lost
    // their ICMS.
    const auto semIcms = SemIcmsNaoDeclarado(t, codNf, valores);
    for (std::size_t k = 0; k < valores.size(); ++k) GravaValoresItem(t, codNf, ordens[k], valores[k]);
    NotaFinalizada r;
    r.totais = SomaTotais(valores, {f.frete, f.seguro, f.outrasDespesas, f.desconto});

    std::string informacoes = f.informacoes;
    // For a coupon note the text typed on the form is discarded and rebuilt from NOTA_FISCAL_CF,
    // one line per coupon in COO order. Running it again therefore gives the same text and does
    // not pile up lines.
    if (comCupom) {
        informacoes.clear();
        db::Query c(banco, t);
        c.SetSQL("SELECT COO, ECF, DATA FROM NOTA_FISCAL_CF WHERE COD_NF = :N ORDER BY COO");
        c.ParamByName("N").SetAsInteger(codNf);
        c.Open();
        for (; !c.Eof(); c.Next()) {
            if (!informacoes.empty()) informacoes += "\r\n";
            informacoes += "LANÇAMENTO efetuado em decorrência de emissão do CUPOM FISCA N." +
                           c.FieldByName("COO").AsString() + " ECF." + Apara(c.FieldByName("ECF").AsString()) +
                           ", de " + Apara(c.FieldByName("DATA").AsString());
        }
    }
    // Returned as stored, so the form can show the generated text in place of what was typed.
    r.informacoes = informacoes;
    {
        const char* const erro = "Erro ao atualizar a nota fiscal";
        GravaTotaisNota(t, codNf, r.totais, {f.frete, f.seguro, f.outrasDespesas, f.desconto},
                        Centavos(r.totais.totalNota), erro);
        db::Query u(banco, t);
        u.SetSQL("UPDATE NOTA_FISCAL SET QUANTIDADE_NF = :QT, ESPECIE_NF = :ES, MARCA_NF = :MA, NUMERO_NF = :NU, "
                 "PESO_BRUTO_NF = :PB, PESO_LIQUIDO_NF = :PL, INF_COMPL_NF = :INF, FRETE_CONTA_NF = :FC "
                 "WHERE COD_NF = :N");
        // A volume count that was not given becomes 1; a zero that was given stays 0.
        u.ParamByName("QT").SetAsInteger(f.quantidadeVolumes.value_or(1));
        TextoOuNulo(u.ParamByName("ES"), f.especie);
        TextoOuNulo(u.ParamByName("MA"), f.marca);
        TextoOuNulo(u.ParamByName("NU"), f.numero);
        Liga(u, {{"PB", f.pesoBruto}, {"PL", f.pesoLiquido}});
        TextoOuNulo(u.ParamByName("INF"), informacoes);
        Liga(u, {{"FC", f.freteConta}, {"N", codNf}});
        try {
            u.ExecSQL();
        } catch (const std::exception&) {
            throw ErroNota(erro);
        }
    }

    // One book record per note, its lines with it: the entries book for an
    // entry note, the exits book otherwise.
    if (livro) {
        const char* const tabela = entradas ? "REGISTRO_LIVRO_ENTRADAS" : "REGISTRO_LIVRO_SAIDAS";
        db::Query b(banco, t);
        // The two book tables name their link to the note differently. The result 0 means that no
        // record exists yet.
        b.SetSQL(std::string("SELECT CODIGO FROM ") + tabela + " WHERE " +
                 (entradas ? "CODIGO_NOTA_FISCAL" : "CODIGO_SAIDA") + " = :N");
        b.ParamByName("N").SetAsInteger(codNf);
        b.Open();
        const int existente = b.Eof() ? 0 : b.FieldByName("CODIGO").AsInteger();
        b.Close();
        // An existing record is replaced only if the callback agrees; without a callback it is
        // kept. Keeping it does not undo the rest: the new item values and totals are still
        // committed. The callback runs inside the open transaction, so a slow answer prolongs it.
        if (existente > 0 && !(refazerRegistro && refazerRegistro())) {
            r.codRegistro = existente;
            r.registroExistente = true;
        } else {
            if (existente > 0) {
                db::Query x(banco, t);
                x.SetSQL(std::string("DELETE FROM ") + tabela + " WHERE CODIGO = :C");
                x.ParamByName("C").SetAsInteger(existente);
                x.ExecSQL();
            }
            // A note with a customer code uses the customer, otherwise the supplier, whatever its
            // type.
            const Destinatario dest =
                LeDestinatario(t, codCli <= 0, codCli > 0 ? codCli : codFor, kErroDestinatarioSintegra);
            std::vector<LinhaLivroNota> linhas;
            if (comCupom) {
                // A coupon note gets a single line holding only the order and a CFOP chosen by
                // whether the addressee is in the company's state. The record's total is passed as
                // zero below, to match a line that has no amounts.
                LinhaLivroNota l;
                l.ordem = 1;
                l.cfop = std::to_string(EstadoEmpresa(t, codEmp) == dest.uf ? cfopCupomEstado : cfopCupomFora);
                linhas.push_back(l);
            } else {
                // The item keeps its rate; its book line has none where the NF-e declares no ICMS.
                auto doLivro = valores;
                for (std::size_t k = 0; k < doLivro.size(); ++k)
                    if (semIcms[k]) doLivro[k].aliq = Currency();
                // The exits book takes each item's whole operation, so its lines are the note's C190s by CFOP
                // and rate and add up to the note's total; the entries book the items' values.
                linhas = entradas ? LinhasLivro(itens, doLivro, kZero, ValoresIcmsLivro::Somados)
                                  : LinhasLivroDaNota(itens, doLivro, ValoresIcmsLivro::Somados);
            }
            r.codRegistro = GravaRegistroLivro(t, entradas, emissao, codEmp, codFor,
                                               comCupom ? kZero : r.totais.totalNota, nota, dest, linhas);
        }
    }
    scope.Commit();
    return r;
}

// Finds the counters of the checkout's latest map before the given day, skipping days without one.
// The comparison is strict, so a map of the same day is not its own predecessor. The first map of
// a checkout has none and gives nullopt.
std::optional<ContadoresMapa> MapaAnterior(db::Database& banco, int codEmp, int checkout, TDateTime dataMovimento) {
    const auto lido = db::QueryRow(
        banco,
        "SELECT FIRST 1 COO_INICIAL, COO_FINAL, CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO, GT_INICIAL, GT_FINAL "
        "FROM MAPA_RESUMO WHERE CHECKOUT = :C AND COD_EMP = :E AND DATA = (SELECT MAX(DATA) FROM MAPA_RESUMO "
        "WHERE CHECKOUT = :C2 AND COD_EMP = :E2 AND DATA < :D)",
        {{"C", checkout}, {"E", codEmp}, {"C2", checkout}, {"E2", codEmp}, {"D", db::Value::Date(dataMovimento)}});
    if (!lido) return std::nullopt;
    const db::Row& q = *lido;
    ContadoresMapa m{q["COO_INICIAL"].AsInteger(), q["COO_FINAL"].AsInteger(), q["CONT_REDUCAO"].AsInteger(),
                     q["CONTADOR_REINICIO_OPERACAO"].AsInteger(), q["GT_INICIAL"].AsCurrency(),
                     q["GT_FINAL"].AsCurrency()};
    return m;
}

// Deletes the maps of one checkout on one day with their items and book records, and returns how
// many maps were removed, 0 if there were none.
int ExcluiMapas(db::Database& banco, int codEmp, int checkout, TDateTime dataMovimento) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    const db::Binds chave{{"C", checkout}, {"E", codEmp}, {"D", db::Value::Date(dataMovimento)}};
    const std::string mapas = "(SELECT CODIGO FROM MAPA_RESUMO WHERE CHECKOUT = :C AND COD_EMP = :E AND DATA = :D)";
    // The dependants go first because their deletes find the map codes through a subquery on
    // MAPA_RESUMO. If the maps were deleted earlier, the subquery would be empty and the
    // dependants would stay behind. The three statements use the same parameter names, so one set
    // of binds serves them all.
    db::Execute(t, "DELETE FROM ITENS_MAPA_RESUMO WHERE CODIGO IN " + mapas, chave);
    // The exits-book records made from these maps go with them (their lines by the key's cascade).
    db::Execute(t, "DELETE FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_MAPA_RESUMO IN " + mapas, chave);
    const int n = static_cast<int>(
        db::Execute(t, "DELETE FROM MAPA_RESUMO WHERE CHECKOUT = :C AND COD_EMP = :E AND DATA = :D", chave));
    scope.Commit();
    return n;
}

}  // namespace backoffice::purchases
