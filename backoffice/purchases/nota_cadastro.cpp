/*
 * Keeps fiscal notes from entry to printing: header and item lines, proposals of tax data per
 * product, totals, import of coupon sales, deletion, e-mail preparation and matrix printing. A
 * note starts in GravaCabecalhoNota, whose code then keys the item lines; PropostaItem suggests
 * the values of a line and GravaItemNota stores them. Writes of notes and items go through
 * EmTransacao, so a group of statements stands or falls together, while many reads open a scope
 * that is never committed. A filled CHAVE_ACESSO_NFE marks a note as sent, and both the header
 * update and the deletion leave such a note alone. Sales reach a note by two routes:
 * ImportaVendaCupom adds their items to an open note, and MovimentoDaVenda prepares the data for a
 * new one.
 */
#include <backoffice/base/liga.h>
#include <backoffice/purchases/nota_cadastro.h>
#include <common/text_helpers.h>

#include <common/matrix_printer.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <fiscal/nfe/webservices/pastasnfe.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// Reads a code typed as text, ignoring spaces around it. Text that is not a number, blank
// included, throws std::invalid_argument, so optional codes must be tested for blank before they
// get here.
int Codigo(const std::string& texto) {
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(texto), n)) throw std::invalid_argument("código");
    return n;
}

// Stores missing text as null instead of an empty string. It does not trim, so callers pass text
// already trimmed; otherwise a few spaces would be saved as a value.
void TextoOuNulo(db::Param& p, const std::string& t) {
    if (t.empty()) p.Clear();
    else p.SetAsString(t);
}

// The invoice's rights are asked here too, so no caller writes past them.
void ConfereAcesso(const char* tipo) {
    // Callers pass "I" for a new note, "A" for a change and "E" for a deletion, and they ask
    // before opening the transaction.
    if (!common::Acesso(kAcessoNota, tipo)) throw ErroNota(common::kSemPermissao);
}

}  // namespace

// A company without a PARAMETROS row gets the default-built struct, not an error. A null freight
// type is read as 0.
PadroesNota LePadroesNota(db::Database& banco, int codEmp) {
    PadroesNota p;
    auto r = db::QueryRow(banco,
                          "SELECT CODIFICACAO_FISCAL, SERIE_NF, TIPO_FRETE_NF, ESPECIE_NF, MARCA_NF FROM PARAMETROS "
                          "WHERE COD_EMP = :E",
                          {{"E", codEmp}});
    if (!r) return p;
    p.modelo = Trim((*r)["CODIFICACAO_FISCAL"].AsString());
    p.serie = Trim((*r)["SERIE_NF"].AsString());
    p.frete = (*r)["TIPO_FRETE_NF"].IsNull() ? 0 : (*r)["TIPO_FRETE_NF"].AsInteger();
    p.especie = Trim((*r)["ESPECIE_NF"].AsString());
    p.marca = Trim((*r)["MARCA_NF"].AsString());
    return p;
}

// The names come through left joins, so a note still loads when its customer, supplier, carrier or
// sale type is missing. Codes stay as text because GravaCabecalhoNota takes them as typed and
// parses them itself.
std::optional<NotaLida> LeNotaFiscal(db::Database& banco, int codNf) {
    const auto lido = db::QueryRow(
        banco,
        "SELECT N.*, C.NOME_CLI, F.RAZAO_FOR, T.NOME_TRA, V.NOME_TPV FROM NOTA_FISCAL N "
        "LEFT JOIN CLIENTE C ON C.COD_CLI = N.COD_CLI LEFT JOIN FORNECEDOR F ON F.COD_FOR = N.COD_FOR "
        "LEFT JOIN TRANSPORTADORA T ON T.COD_TRA = N.COD_TRA LEFT JOIN TIPO_VENDA V ON V.COD_TPV = N.COD_TPV "
        "WHERE N.COD_NF = :N", {{"N", codNf}});
    if (!lido) return std::nullopt;
    const db::Row& q = *lido;
    auto s = [&](const char* c) { return Trim(q[c].AsString()); };
    NotaLida n;
    CabecalhoNota& c = n.cabecalho;
    c.codNf = q["COD_NF"].AsInteger();
    c.codEmp = q["COD_EMP"].AsInteger();
    c.tipo = q["TIPO_NOTA_FISCAL"].AsInteger();
    // The recipient's kind is not read from a column but worked out from COD_CLI. With COD_CLI
    // null and COD_FOR 12, the note is a supplier's and codCliFor becomes "12"; the next lines
    // rely on this flag to choose the code and the name.
    c.fornecedor = q["COD_CLI"].IsNull() || q["COD_CLI"].AsInteger() < 1;
    c.codCliFor = c.fornecedor ? s("COD_FOR") : s("COD_CLI");
    n.nomeCliFor = c.fornecedor ? s("RAZAO_FOR") : s("NOME_CLI");
    c.tipoCliente = s("TIPO_CLIENTE");
    c.codTpv = s("COD_TPV");
    n.nomeTpv = s("NOME_TPV");
    c.codTra = s("COD_TRA");
    n.nomeTra = s("NOME_TRA");
    c.modelo = s("CODIFICACAO_FISCAL");
    c.serie = s("SERIE_NOTA");
    c.emissao = q["DATA_EMISSAO_NF"].AsDateTime();
    c.saida = q["DATA_SAIDA_NF"].AsDateTime();
    // The time goes out as formatted text in n.hora, empty when null. The header's own hora, the
    // one GravaCabecalhoNota writes, is not filled here.
    n.hora = q["HORA_SAIDA_NF"].IsNull()
                 ? std::string()
                 : platform::sys::FormatDateTime("hh:nn", q["HORA_SAIDA_NF"].AsDateTime());
    c.freteConta = s("FRETE_CONTA_NF");
    c.quantidade = s("QUANTIDADE_NF");
    c.especie = s("ESPECIE_NF");
    c.marca = s("MARCA_NF");
    c.numero = s("NUMERO_NF");
    c.pesoBruto = q["PESO_BRUTO_NF"].AsCurrency();
    c.pesoLiquido = q["PESO_LIQUIDO_NF"].AsCurrency();
    n.numeroNota = s("NUMERO_NOTA_NF");
    // Not trimmed, unlike the texts above, so the spacing and line breaks of the complementary
    // information survive editing.
    n.informacoes = q["INF_COMPL_NF"].AsString();
    n.frete = q["VALOR_FRETE_NF"].AsCurrency();
    n.seguro = q["VALOR_SEGURO_NF"].AsCurrency();
    n.outras = q["OUTRAS_DESPESAS_NF"].AsCurrency();
    n.desconto = q["DESCONTO_NF"].AsCurrency();
    return n;
}

// The flag decides which table the code belongs to, since customers and suppliers are numbered in
// separate tables.
std::string UfDestinatario(db::Database& banco, bool fornecedor, int codigo) {
    return Trim(db::QueryString(banco,
                                fornecedor ? "SELECT EST_FOR FROM FORNECEDOR WHERE COD_FOR = :C"
                                           : "SELECT ESTRES_CLI FROM CLIENTE WHERE COD_CLI = :C",
                                {{"C", codigo}}));
}

// The inner joins mean a line shows only when its product, ICMS group and CFOP all exist. TOTAL is
// worked out by the query at four decimals, not taken from the stored VALOR_TOTAL column.
void AbreItensNota(db::Query& grade, int codNf) {
    AbreGrade(grade,
              "SELECT I.*, P.NOME_PRO, G.NOME_GRP, G.TIPO_GRP, C.DESTACA_ICMS, CAST(I.QUANT * I.UNIT AS "
              "NUMERIC(18,4)) AS TOTAL FROM ITENS_NOTA_FISCAL I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO JOIN "
              "GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP JOIN CFOP C ON C.COD_CFO = I.COD_CFO WHERE I.COD_NF = :C "
              "ORDER BY I.ORDEM",
              codNf);
}

// A given note code replaces the period altogether: inicio and fim are then ignored. The company
// filter applies in both cases, so the code of another company's note finds nothing.
std::vector<NotaConsultada> ConsultaNotasFiscais(db::Database& banco, int codEmp, std::optional<int> codNf,
                                                 TDateTime inicio, TDateTime fim) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL(std::string("SELECT N.COD_NF, N.NUMERO_NOTA_NF, N.SERIE_NOTA, N.CODIFICACAO_FISCAL, N.DATA_EMISSAO_NF, "
                         "N.VALOR_TOTAL_NF, N.CANCELADA_NF, COALESCE(C.NOME_CLI, F.RAZAO_FOR) AS NOME FROM NOTA_FISCAL N "
                         "LEFT JOIN CLIENTE C ON C.COD_CLI = N.COD_CLI LEFT JOIN FORNECEDOR F ON F.COD_FOR = N.COD_FOR "
                         "WHERE N.COD_EMP = :E") +
             (codNf ? " AND N.COD_NF = :C" : " AND N.DATA_EMISSAO_NF BETWEEN :I AND :F") +
             " ORDER BY N.DATA_EMISSAO_NF, N.COD_NF");
    q.ParamByName("E").SetAsInteger(codEmp);
    if (codNf) {
        q.ParamByName("C").SetAsInteger(*codNf);
    } else {
        Liga(q, {{"I", db::Value::Date(inicio)}, {"F", db::Value::Date(fim)}});
    }
    q.Open();
    std::vector<NotaConsultada> r;
    // NOME is the customer's name, or the supplier's when there is no customer name, as the
    // COALESCE in the query decides.
    for (; !q.Eof(); q.Next()) {
        auto s = [&](const char* c) { return Trim(q.FieldByName(c).AsString()); };
        NotaConsultada n;
        n.codNf = q.FieldByName("COD_NF").AsInteger();
        n.numero = s("NUMERO_NOTA_NF");
        n.serie = s("SERIE_NOTA");
        n.modelo = s("CODIFICACAO_FISCAL");
        n.emissao = q.FieldByName("DATA_EMISSAO_NF").AsDateTime();
        n.nome = s("NOME");
        n.total = q.FieldByName("VALOR_TOTAL_NF").AsFloat();
        n.cancelada = s("CANCELADA_NF");
        r.push_back(std::move(n));
    }
    return r;
}

// Inserts when codNf is 0 and updates otherwise, returning the note's code and number. The model,
// the user's right and the typed codes are checked before the transaction, so a refusal leaves the
// database untouched and can name the field at fault.
NumeroNota GravaCabecalhoNota(db::Database& banco, const CabecalhoNota& c) {
    if (Trim(c.modelo) == "2") throw ErroNota("Modelo 2 tem que ser lançada no PAF-ECF");
    ConfereAcesso(c.codNf == 0 ? "I" : "A");
    // A refused code names its field; the carrier may be left out.
    auto codigo = [](const std::string& texto, const char* campo, bool opcional) -> std::optional<int> {
        int n = 0;
        if (opcional && Trim(texto).empty()) return std::nullopt;
        if (!platform::sys::TryStrToInt(Trim(texto), n))
            throw ErroNota(std::string("Erro ao Gravar a Nota Fiscal\ncampo: ") + campo);
        return n;
    };
    // A required code either parses or throws, so the lambda cannot return nullopt here and the
    // result can be dereferenced at once. Turning opcional to true on this call would break that.
    const int cliFor = *codigo(c.codCliFor, c.fornecedor ? "Fornecedor" : "Cliente", false);
    const std::optional<int> traLido = codigo(c.codTra, "Transportadora", true);
    // A blank carrier becomes an empty db::Value, which lets the insert and the update below bind
    // it without a branch of their own.
    const db::Value tra = traLido ? db::Value(*traLido) : db::Value();
    const int tpv = *codigo(c.codTpv, "Tipo Venda", false);
    // Blank counts as 0, but text that is not a number is still refused with the field's name.
    const int quantidade = codigo(c.quantidade, "Quantidade", true).value_or(0);
    NumeroNota resultado{};
    EmTransacao(banco, "Erro ao Gravar a Nota Fiscal", [&](db::Transaction& t) {
        // The result is built locally and copied out as the last step of the block, after the
        // statements have run.
        NumeroNota r{c.codNf, 0};
        if (c.codNf == 0) {
            db::StoredProc sp(banco, t, "SP_INSERT_NOTA_FISCAL");
            sp.ParamByName("CODEMP").SetAsInteger(c.codEmp);
            // One of the two codes is filled and the other cleared, never both. LeNotaFiscal
            // depends on this, since it tells a supplier's note by its empty COD_CLI.
            if (c.fornecedor) {
                sp.ParamByName("CODCLI").Clear();
                sp.ParamByName("CODFOR").SetAsInteger(cliFor);
            } else {
                sp.ParamByName("CODCLI").SetAsInteger(cliFor);
                sp.ParamByName("CODFOR").Clear();
            }
            Liga(sp, {{"DATAEMISSAO", db::Value::Date(c.emissao)}, {"DATASAIDA", db::Value::Date(c.saida)}});
            if (c.hora) sp.ParamByName("HORASAIDA").SetAsTime(*c.hora);
            else sp.ParamByName("HORASAIDA").Clear();
            Liga(sp, {{"CODTRANSP", tra}, {"TIPONF", c.tipo}, {"FRETECONTA", c.freteConta},
                      {"TIPOCLIENTE", c.tipoCliente}, {"CODTPV", tpv}, {"SERIE", Trim(c.serie)},
                      {"CF", Trim(c.modelo)}, {"QUANTIDADE", quantidade}, {"ESPECIE", Trim(c.especie)},
                      {"MARCA", Trim(c.marca)}, {"NUMERO", Trim(c.numero)}, {"PESOBRUTO", c.pesoBruto},
                      {"PESOLIQUIDO", c.pesoLiquido}});
            sp.ParamByName("DESCONTO").Clear();
            sp.ParamByName("INFORMACOES").Clear();
            // Opened, not executed: the procedure returns the new code and the number given to the
            // note.
            sp.Open();
            r.codNf = sp.FieldByName("CODIGO").AsInteger();
            r.numero = sp.FieldByName("NUMERONF").AsInteger();
        } else {
            db::Query q(banco, t);
            // The condition on CHAVE_ACESSO_NFE makes the update pass over a note that already has
            // an access key. Saving also sets CANCELADA_NF back to 'N'. Quantity, kind, brand,
            // number and weights are not among the columns written here; they go in with the
            // insert.
            q.SetSQL("UPDATE NOTA_FISCAL SET COD_CLI = :CLI, DATA_EMISSAO_NF = :EMI, DATA_SAIDA_NF = :SAI, "
                     "HORA_SAIDA_NF = :HORA, COD_TRA = :TRA, CANCELADA_NF = 'N', TIPO_NOTA_FISCAL = :TIPO, "
                     "FRETE_CONTA_NF = :FRETE, COD_FOR = :FOR, TIPO_CLIENTE = :TC, COD_TPV = :TPV, SERIE_NOTA = :SERIE, "
                     "CODIFICACAO_FISCAL = :CF WHERE COD_NF = :N AND COALESCE(CHAVE_ACESSO_NFE, '') = ''");
            // Clearing the other code matters on an update: when a note moves from a customer to a
            // supplier, a leftover COD_CLI would make LeNotaFiscal read it as the customer's
            // again.
            if (c.fornecedor) {
                q.ParamByName("CLI").Clear();
                q.ParamByName("FOR").SetAsInteger(cliFor);
            } else {
                q.ParamByName("CLI").SetAsInteger(cliFor);
                q.ParamByName("FOR").Clear();
            }
            Liga(q, {{"EMI", db::Value::Date(c.emissao)}, {"SAI", db::Value::Date(c.saida)}});
            if (c.hora) q.ParamByName("HORA").SetAsTime(*c.hora);
            else q.ParamByName("HORA").Clear();
            Liga(q, {{"TRA", tra}, {"TIPO", c.tipo}, {"FRETE", c.freteConta}, {"TC", c.tipoCliente}, {"TPV", tpv},
                      {"SERIE", Trim(c.serie)}, {"CF", Trim(c.modelo)}, {"N", c.codNf}});
            q.ExecSQL();
            // The UPDATE gives no number back, so it is read in the same transaction; 0 stands for
            // a note that was not found.
            db::Query n(banco, t);
            n.SetSQL("SELECT NUMERO_NOTA_NF FROM NOTA_FISCAL WHERE COD_NF = :N");
            n.ParamByName("N").SetAsInteger(c.codNf);
            n.Open();
            r.numero = n.Eof() ? 0 : n.FieldByName("NUMERO_NOTA_NF").AsInteger();
        }
        resultado = r;
    });
    return resultado;
}

// The note goes whole: its lines, billing, own receivables, book records and
// coupon references; a sale or movement it was made from keeps its own rows
// and only loses the link. A receivable of the note already received keeps
// the note.
void ExcluiNotaFiscal(db::Database& banco, int codNf) {
    // Asked before the transaction opens. Inside it the order counts: the refusals come first,
    // then the links of rows that stay, then the rows that go, with the note itself last.
    ConfereAcesso("E");
    EmTransacao(banco, "Erro ao Excluir a Nota Fiscal", [&](db::Transaction& t) {
        // Two ways to recognise the note's receivables: by its code, and by the document number
        // DocumentoNota derives from that code, for rows saved without COD_NF.
        const db::Binds nota{{"N", codNf}, {"D", DocumentoNota(codNf)}};
        // A note that does not exist or already has an access key ends the work here quietly:
        // nothing is deleted and no error is raised. Callers that must tell the user can ask
        // NotaEnviada first.
        if (db::QueryInt(t, "SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = :N AND COALESCE(CHAVE_ACESSO_NFE, '') = ''",
                         {{"N", codNf}}) == 0)
            return;
        // One condition serves both the check and the DELETE, so the rows tested for payment are
        // exactly the rows removed. Receivables with a COD_VENDA belong to a sale and are left
        // out; the document number counts only where COD_NF is null, so a row tied to another note
        // is not caught.
        const char* const proprias =
            "COD_VENDA IS NULL AND (COD_NF = :N OR (COD_NF IS NULL AND NUMDOCUMENTO_CTR = :D))";
        if (db::QueryInt(t, std::string("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL AND ") +
                                proprias,
                         nota) > 0)
            throw ErroNota("Erro ao Excluir a Nota Fiscal\nA nota tem parcelas já recebidas.");
        db::Execute(t, std::string("DELETE FROM CONTAS_RECEBER WHERE ") + proprias, nota);
        // After the delete above, the rows still carrying this COD_NF are those of a sale. They
        // stay as they are and lose just the link.
        db::Execute(t, "UPDATE CONTAS_RECEBER SET COD_NF = NULL WHERE COD_NF = :N", {{"N", codNf}});
        // Undoes the mark set by ImportaVendaCupom, so VendasCupomPendentes can offer the sales
        // again. It has to run before NOTA_FISCAL_CF is emptied below, because the subquery finds
        // the sales there.
        db::Execute(t,
                    "UPDATE VENDAS SET IMPORTADO_NFE = 'N' WHERE COD_VEN IN "
                    "(SELECT COD_VEN FROM NOTA_FISCAL_CF WHERE COD_NF = :N)",
                    {{"N", codNf}});
        // A table name cannot be a bound parameter, so it is joined into the SQL from this fixed
        // list. The three tables must share the same three link columns.
        for (const char* tabela : {"VENDAS", "OUTRAS_SAIDAS", "OUTRAS_ENTRADAS"})
            db::Execute(t,
                        std::string("UPDATE ") + tabela +
                            " SET COD_NF = NULL, NUMERO_NOTA_FISCAL = NULL, SERIE_NOTA_FISCAL = NULL WHERE COD_NF = :N",
                        {{"N", codNf}});
        // Rows that refer to the note go before the note. A new table that points to NOTA_FISCAL
        // needs its DELETE ahead of the last entry.
        for (const char* sql : {"DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N",
                                "DELETE FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :N",
                                "DELETE FROM NOTA_FISCAL_CF WHERE COD_NF = :N",
                                "DELETE FROM NOTA_FISCAL_REF WHERE COD_NF = :N",
                                "DELETE FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N",
                                "DELETE FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_NOTA_FISCAL = :N",
                                "DELETE FROM NOTA_FISCAL WHERE COD_NF = :N"})
            db::Execute(t, sql, {{"N", codNf}});
    });
}

// A note is taken as sent once it has an access key, whatever its status column says. An unknown
// code answers false.
bool NotaEnviada(db::Database& banco, int codNf) {
    const auto q = db::QueryRow(banco, "SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", codNf}});
    return q && !Trim((*q)["CHAVE_ACESSO_NFE"].AsString()).empty();
}

// Starts from EMPRESA with a left join, so one query brings both states and the company row comes
// back even for an unknown recipient. SP against SP gives true, SP against RJ false, and an
// unknown company also gives false.
bool DestinatarioNoEstado(db::Database& banco, int codEmp, bool fornecedor, int codigo) {
    const auto q = db::QueryRow(
        banco,
        fornecedor ? "SELECT E.EST_EMP, F.EST_FOR AS UF FROM EMPRESA E LEFT JOIN FORNECEDOR F ON F.COD_FOR = :C "
                     "WHERE E.COD_EMP = :E"
                   : "SELECT E.EST_EMP, C.ESTRES_CLI AS UF FROM EMPRESA E LEFT JOIN CLIENTE C ON C.COD_CLI = :C "
                     "WHERE E.COD_EMP = :E",
        {{"C", codigo}, {"E", codEmp}});
    return q && Trim((*q)["EST_EMP"].AsString()) == Trim((*q)["UF"].AsString());
}

// The column name is put together from the flag: CFOP_VENDAS_CF_EST inside the state,
// CFOP_VENDAS_CF_FORA outside. A product that is missing or has no matching CFOP gives an empty
// string, the same as a CFOP without text.
std::string InformacoesDoCfopVenda(db::Database& banco, int codPro, bool dentroEstado) {
    const auto q = db::QueryRow(
        banco,
        std::string("SELECT C.INF_COMPL_NF FROM PRODUTO P INNER JOIN CFOP C ON C.COD_CFO = P.") +
            (dentroEstado ? "CFOP_VENDAS_CF_EST" : "CFOP_VENDAS_CF_FORA") + " WHERE P.COD_PRO = :P",
        {{"P", codPro}});
    return !q ? std::string() : Trim(q->At(0).AsString());
}

// Returns the refusal text, or nullopt when the CFOP is accepted. Only the first digit is
// compared: for an entry inside the state "1102" passes and "5102" is refused. Every type other
// than NotaEntradas is treated as an exit, which needs 5 inside the state and 6 outside.
std::optional<std::string> RecusaCfop(int tipoNota, bool dentroEstado, const std::string& cfop) {
    const std::string c = Trim(cfop);
    if (c.empty()) return std::string("Digite o CFOP");
    const char d = c[0];
    if (tipoNota == NotaEntradas) {
        if (dentroEstado && d != '1') return std::string("CFOP Inválido para Entradas no Estado");
        if (!dentroEstado && d != '2') return std::string("CFOP Inválido para Entradas Fora do Estado");
    } else {
        if (dentroEstado && d != '5') return std::string("CFOP Inválido para Saídas no Estado");
        if (!dentroEstado && d != '6') return std::string("CFOP Inválido para Saídas Fora do Estado");
    }
    return std::nullopt;
}

// Builds the suggested line for a product in layers: the product's own data, then the customer's
// price, then the coupon CFOP, then the rule for the destination state. Later layers overwrite
// earlier ones, so their order is part of the result. It returns nullopt when the product is not
// found.
std::optional<PropostaItemNota> PropostaItem(db::Database& banco, const std::string& codigo, const ContextoItemNota& c) {
    const std::string cod = Trim(codigo);
    // Chooses one of four families of product columns. A taxpayer inside the state gives
    // "_CONT_EST", so the query reads CST_CONT_EST, ICMS_CONT_EST and so on; a non-taxpayer
    // outside gives "_CF_FORA". Each suffix must exist for all five column groups.
    const std::string col = std::string("_") + (c.contribuinte ? "CONT" : "CF") + (c.dentroEstado ? "_EST" : "_FORA");
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.CLASSIFICACAO_FISCAL, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, "
             "P.CST_PIS, P.CST_COFINS, P.CST_IPI, P.CSOSN, P.CST" + col + " AS CST, P.ICMS" + col + " AS GRP, P.IPI" +
             col + " AS IPI, P.RED" + col + " AS RED, P.CFOP_VENDAS" + col + " AS CFOP, P.ST_CONT_EST, "
             "P.VR_AGREG_CONT_EST, U.DESCRICAO AS UNIDADE, G.NOME_GRP, G.ALIQUOTA_GRP FROM PRODUTO P "
             "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS" +
             col + (cod.size() < 8 ? " WHERE P.COD_PRO = :C" : " WHERE P.CODIGO_BARRA_PRO = :C"));
    // The length decides what was typed: "1234567" is a product code, "12345678" a bar code. The
    // same test picks the WHERE clause above, and the two must change together, since one binds a
    // number and the other text. Blank or non-numeric short text ends as not found.
    if (cod.size() < 8) {
        int n = 0;
        if (!platform::sys::TryStrToInt(cod, n)) return std::nullopt;
        q.ParamByName("C").SetAsInteger(n);
    } else {
        q.ParamByName("C").SetAsString(cod);
    }
    q.Open();
    if (q.Eof()) return std::nullopt;
    auto s = [&](const char* n) { return Trim(q.FieldByName(n).AsString()); };
    auto v = [&](const char* n) { return q.FieldByName(n).AsCurrency(); };
    PropostaItemNota p;
    p.codPro = q.FieldByName("COD_PRO").AsInteger();
    p.nome = s("NOME_PRO");
    p.valor = v("VALOR_PRO");
    p.unidade = s("UNIDADE");
    p.classificacao = s("CLASSIFICACAO_FISCAL");
    p.aliqPis = v("ALIQUOTA_PIS");
    p.aliqCofins = v("ALIQUOTA_COFINS");
    p.cstPis = s("CST_PIS");
    p.cstCofins = s("CST_COFINS");
    p.cstIpi = s("CST_IPI");
    p.csosn = s("CSOSN");
    p.cst = s("CST");
    p.codGrp = q.FieldByName("GRP").AsInteger();
    p.nomeGrp = s("NOME_GRP");
    p.aliq = v("ALIQUOTA_GRP");
    p.aliqIpi = v("IPI");
    p.reducao = v("RED");
    // For types other than NotaVendas the CFOP stays empty at this point. A coupon note gets its
    // own further down; for the remaining types the caller has to supply it.
    if (c.tipoNota == NotaVendas) p.cfop = s("CFOP");
    // Inside the state, tax substitution is proposed just for a taxpayer and a product marked 'S'.
    // Outside the state it depends on the ALIQUOTA_PRODUTO_ESTADO row read below.
    if (c.dentroEstado && c.contribuinte && s("ST_CONT_EST") == "S") {
        p.subTributaria = true;
        p.vrAgregado = v("VR_AGREG_CONT_EST");
    }
    q.Close();
    // A price agreed with the customer replaces the product's. Without a customer, or without such
    // a row, VALOR_PRO stands.
    if (c.codCliente > 0) {
        if (const auto preco = db::QueryValue(
                t, "SELECT VALOR_VENDA FROM CLIENTE_PRECO WHERE COD_CLIENTE = :C AND COD_PRODUTO = :P",
                {{"C", c.codCliente}, {"P", p.codPro}}))
            p.valor = preco->AsCurrency();
    }
    // Coupon notes take their CFOP from the company's parameters, not from the product.
    if (c.tipoNota == NotaVendasCupom) {
        db::Query k(banco, t);
        k.SetSQL("SELECT CFOP_CUPOM_ESTADO, CFOP_CUPOM_FORA FROM PARAMETROS WHERE COD_EMP = :E");
        k.ParamByName("E").SetAsInteger(c.codEmp);
        k.Open();
        if (!k.Eof()) p.cfop = Trim(k.FieldByName(c.dentroEstado ? "CFOP_CUPOM_ESTADO" : "CFOP_CUPOM_FORA").AsString());
    }
    // Runs last because the product's rule for the destination state prevails. For a coupon note
    // sent outside the state to a taxpayer, CFOP_CUPOM_FORA is set first and then replaced by
    // COD_CFO if a row exists. Without a row everything proposed so far stays, and aliqDestino
    // remains unset.
    if (!c.dentroEstado && c.contribuinte) {
        db::Query a(banco, t);
        a.SetSQL("SELECT COD_CFO, CST, VR_AGREGADO, ALIQUOTA FROM ALIQUOTA_PRODUTO_ESTADO WHERE COD_PRO = :P AND "
                 "ESTADO = :UF");
        Liga(a, {{"P", p.codPro}, {"UF", Trim(c.ufDestinatario)}});
        a.Open();
        if (!a.Eof()) {
            p.subTributaria = true;
            if (c.tipoNota == NotaVendas || c.tipoNota == NotaVendasCupom) p.cfop = Trim(a.FieldByName("COD_CFO").AsString());
            p.cst = Trim(a.FieldByName("CST").AsString());
            p.vrAgregado = a.FieldByName("VR_AGREGADO").AsCurrency();
            p.aliqDestino = a.FieldByName("ALIQUOTA").AsCurrency();
        }
    }
    return p;
}

namespace {

// Writes one line in the caller's transaction, so ImportaVendaCupom can store many lines as one
// unit. It makes no checks on quantity, price or CST; those belong to GravaItemNota. Both
// statements set the calculated columns to 0, so any earlier calculation for the line is dropped
// on each save.
void GravaItemNotaEm(db::Transaction& t, int codNf, int codEmp, const ItemNota& i, bool inserindo) {
    db::Query q(t.Owner(), t);
    if (inserindo)
        q.SetSQL("INSERT INTO ITENS_NOTA_FISCAL (ORDEM, COD_NF, COD_PRO, CST, QUANT, UNIT, ALIQ, COD_EMP, COD_GRP, "
                 "ALIQ_IPI, REDUCAO_ICMS, COD_CFO, SUB_TRIBUTARIA, VR_AGREGADO, ALIQUOTA_FORA_ESTADO, UNIDADE, "
                 "VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS, BASE_SUBTRIB, VALOR_SUBTRIB, VALOR_IPI, "
                 "CLASSIFICACAO_FISCAL, ALIQ_PIS, ALIQ_COFINS, CST_PIS, CST_COFINS, CST_IPI, CSOSN) VALUES (:O, :N, "
                 ":P, :CST, :Q, :U, :AL, :E, :G, :IPI, :RED, :CFO, :ST, :VR, :FORA, :UN, 0, 0, 0, 0, 0, 0, :CL, "
                 ":PIS, :COF, :CPIS, :CCOF, :CIPI, :CSOSN)");
    else
        q.SetSQL("UPDATE ITENS_NOTA_FISCAL SET COD_PRO = :P, CST = :CST, QUANT = :Q, UNIT = :U, ALIQ = :AL, "
                 "COD_EMP = :E, COD_GRP = :G, ALIQ_IPI = :IPI, REDUCAO_ICMS = :RED, COD_CFO = :CFO, "
                 "SUB_TRIBUTARIA = :ST, VR_AGREGADO = :VR, ALIQUOTA_FORA_ESTADO = :FORA, UNIDADE = :UN, "
                 "VALOR_TOTAL = 0, BASE_CALCULO = 0, VALOR_ICMS = 0, BASE_SUBTRIB = 0, VALOR_SUBTRIB = 0, "
                 "VALOR_IPI = 0, CLASSIFICACAO_FISCAL = :CL, ALIQ_PIS = :PIS, ALIQ_COFINS = :COF, "
                 "CST_PIS = :CPIS, CST_COFINS = :CCOF, CST_IPI = :CIPI, CSOSN = :CSOSN "
                 "WHERE ORDEM = :O AND COD_NF = :N");
    // From here the binding is common to INSERT and UPDATE, so a parameter added to one text must
    // be added to the other. ORDEM and COD_NF identify the line and are not changed by the update.
    Liga(q, {{"O", i.ordem}, {"N", codNf}});
    // A blank product is stored as null, but group and CFOP have no such way out: Codigo throws
    // when either is blank or not a number.
    if (Trim(i.codPro).empty()) q.ParamByName("P").Clear();
    else q.ParamByName("P").SetAsInteger(Codigo(i.codPro));
    Liga(q, {{"CST", Trim(i.cst)}, {"Q", i.quant}, {"U", i.unit}, {"AL", i.aliq}, {"E", codEmp},
              {"G", Codigo(i.codGrp)}, {"IPI", i.aliqIpi}, {"RED", i.reducaoIcms}, {"CFO", Codigo(i.codCfo)},
              {"ST", i.subTributaria ? "S" : "N"}, {"VR", i.vrAgregado}, {"FORA", i.aliquotaForaEstado},
              {"UN", Trim(i.unidade)}});
    // The fiscal classification is the one text saved as null when empty; the others are bound as
    // they are after trimming.
    TextoOuNulo(q.ParamByName("CL"), Trim(i.classificacao));
    Liga(q, {{"PIS", i.aliqPis}, {"COF", i.aliqCofins}, {"CPIS", Trim(i.cstPis)}, {"CCOF", Trim(i.cstCofins)},
              {"CIPI", Trim(i.cstIpi)}, {"CSOSN", Trim(i.csosn)}});
    q.ExecSQL();
}

}  // namespace

// Holds the checks for a line entered by hand, each with its own message, and makes them before
// the transaction starts. Quantity and price are compared with zero, the value of a field left
// unfilled.
void GravaItemNota(db::Database& banco, int codNf, int codEmp, const ItemNota& i, bool inserindo) {
    if (i.quant == Currency()) throw ErroNota("Digite a quantidade");
    if (i.unit == Currency()) throw ErroNota("Digite o valor unitário");
    if (Trim(i.cst).empty()) throw ErroNota("Digite o CST do produto");
    EmTransacao(banco, "Erro ao gravar o item",
                [&](db::Transaction& t) { GravaItemNotaEm(t, codNf, codEmp, i, inserindo); });
}

// Lists the sales that can still be imported. The COALESCE calls make a null count as not
// cancelled and not imported, so rows where those columns were never filled are included.
std::vector<VendaCupom> VendasCupomPendentes(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT V.COD_VEN, V.COD_EMP, V.COD_CAI, V.DATA_VEN, V.CUPOM_FISCAL_VEN, C.NOME_CLI FROM VENDAS V "
             "LEFT JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI WHERE V.DATA_VEN BETWEEN :I AND :F "
             "AND V.COD_EMP = :E AND COALESCE(V.CANCELADA_VEN, 0) = 0 "
             "AND COALESCE(V.IMPORTADO_NFE, 'N') <> 'S' ORDER BY V.DATA_VEN, V.COD_VEN");
    Liga(q, {{"I", db::Value::Date(inicio)}, {"F", db::Value::Date(fim)}, {"E", codEmp}});
    q.Open();
    std::vector<VendaCupom> r;
    // Read by position: the SELECT list, the indexes and the fields of VendaCupom must keep the
    // same order.
    for (; !q.Eof(); q.Next())
        r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(),
                     q.Fields(3).AsDateTime(), q.Fields(4).AsInteger(), Trim(q.Fields(5).AsString())});
    return r;
}

// Adds a whole coupon sale to an open note. Reading and writing are kept apart: the lines are
// prepared in memory first, so a product without a proposal stops the import before anything is
// stored.
void ImportaVendaCupom(db::Database& banco, int codNf, int codEmp, const ContextoItemNota& ctx, const VendaCupom& v) {
    if (codNf <= 0) throw ErroNota("Nota fiscal não está aberta");
    if (v.codEmp != codEmp)
        throw ErroNota("Você está logado na empresa " + std::to_string(codEmp) + "\nEsta Venda pertence à empresa " +
                       std::to_string(v.codEmp));
    // Read first: the sale's live items with the note's proposal for each product.
    std::vector<ItemNota> itens;
    // Filled below with the serial number of the register that made the sale. It stays empty when
    // the register is not found, and the reference is then saved with a null ECF.
    std::string ecf;
    {
        db::Transaction t(banco);
        db::TransactionScope scope(t);
        db::Query q(banco, t);
        q.SetSQL("SELECT COD_PRO, QUANT, VALOR FROM ITENS_VENDA WHERE COD_VEN = :V AND COALESCE(CANCELADO, 0) = 0 "
                 "ORDER BY ORDEM");
        q.ParamByName("V").SetAsInteger(v.codVen);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // Tax data comes from the note's context, not from the sale. The context must be of a
            // type for which PropostaItem fills the CFOP, since a blank one is refused when the
            // line is written.
            const auto p = PropostaItem(banco, std::to_string(q.Fields(0).AsInteger()), ctx);
            if (!p) throw ErroNota("Produto não Cadastrado");
            ItemNota i;
            i.codPro = std::to_string(p->codPro);
            i.cst = p->cst;
            i.csosn = p->csosn;
            i.cstPis = p->cstPis;
            i.cstCofins = p->cstCofins;
            i.cstIpi = p->cstIpi;
            i.unidade = p->unidade;
            i.classificacao = p->classificacao;
            i.codGrp = std::to_string(p->codGrp);
            i.codCfo = p->cfop;
            // Quantity and price are those of the sale, so the price in the proposal, customer
            // price included, is not used.
            i.quant = q.Fields(1).AsCurrency();
            i.unit = q.Fields(2).AsCurrency();
            i.aliq = p->aliq;
            i.aliqIpi = p->aliqIpi;
            i.reducaoIcms = p->reducao;
            i.vrAgregado = p->vrAgregado;
            // No rule for the destination state means no rate there, stored as zero.
            i.aliquotaForaEstado = p->aliqDestino.value_or(Currency());
            i.aliqPis = p->aliqPis;
            i.aliqCofins = p->aliqCofins;
            i.subTributaria = p->subTributaria;
            itens.push_back(i);
        }
        q.Close();
        q.SetSQL("SELECT R01_NUMERO_SERIE FROM CAIXA WHERE COD_CAI = :C AND COD_EMP = :E");
        Liga(q, {{"C", v.caixa}, {"E", v.codEmp}});
        q.Open();
        if (!q.Eof()) ecf = Trim(q.Fields(0).AsString());
    }
    // Then the items, the coupon reference and the sale's mark in one transaction.
    const int ordem = ProximaOrdemItem(banco, codNf);
    EmTransacao(banco, "Erro ao importar a venda", [&](db::Transaction& t) {
        for (std::size_t k = 0; k < itens.size(); ++k) {
            itens[k].ordem = ordem + static_cast<int>(k);
            GravaItemNotaEm(t, codNf, codEmp, itens[k], true);
        }
        // This row ties the sale to the note. ExcluiNotaFiscal reads it to find which sales to
        // release, so it must be stored together with the mark below: a mark without its row would
        // keep the sale out of the pending list for good.
        db::Query q(banco, t);
        q.SetSQL("INSERT INTO NOTA_FISCAL_CF (COD_NF, COD_VEN, COO, DATA, ECF) VALUES (:N, :V, :COO, :D, :ECF)");
        Liga(q, {{"N", codNf}, {"V", v.codVen}, {"COO", v.coo}, {"D", platform::sys::DateToStr(v.data)}});
        TextoOuNulo(q.ParamByName("ECF"), ecf);
        q.ExecSQL();
        q.SetSQL("UPDATE VENDAS SET IMPORTADO_NFE = 'S' WHERE COD_VEN = :V");
        q.ParamByName("V").SetAsInteger(v.codVen);
        q.ExecSQL();
    });
}

// The remaining lines keep their numbers, so gaps in ORDEM are normal and other code must not
// treat ORDEM as a count.
void ExcluiItemNota(db::Database& banco, int codNf, int ordem) {
    EmTransacao(banco, "Erro ao Excluir o Item", [&](db::Transaction& t) {
        db::Query q(banco, t);
        q.SetSQL("DELETE FROM ITENS_NOTA_FISCAL WHERE ORDEM = :O AND COD_NF = :N");
        Liga(q, {{"O", ordem}, {"N", codNf}});
        q.ExecSQL();
    });
}

int ProximaOrdemItem(db::Database& banco, int codNf) {
    const auto q = db::QueryRow(
        banco,
        "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", codNf}});
    return q->At(0).AsInteger();
}

// Works out the totals from the stored lines and the additions passed in, which may not be saved
// yet. The steps depend on one another: gross value, apportioning data, calculation per line,
// adjustment of the ICMS, then the sum.
TotaisNota TotaisDaNota(db::Database& banco, int codNf, const Acrescimos& a) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    const auto itens = ItensParaCalculo(t, codNf);
    Currency bruto;
    // The gross value goes into the apportioning data with freight, discount, insurance and other
    // expenses. Lines of 2 x 10.00 and 1 x 5.00 give 25.00.
    for (const auto& i : itens) bruto += i.quant * i.unit;
    const RateioNota rateio{a.frete, a.desconto, bruto, a.seguro, a.outrasDespesas};
    // When the calculation is refused the answer is a default TotaisNota, not an error, so the
    // caller gets no reason from here.
    if (RecusaCalculo(itens, rateio)) return {};
    auto valores = CalculaItens(itens, rateio, {});
    // Changes valores in place, so it has to come between the calculation and the sum; after
    // SomaTotais it would have no effect on the result.
    SemIcmsNaoDeclarado(t, codNf, valores);
    return SomaTotais(valores, a);
}

namespace {

// Reads a yes/no setting of the company: 'S' is yes, and anything else, a missing row included, is
// no. The column name is joined into the SQL, so it must be a literal from the code and never
// typed text.
bool ParametroDaNota(db::Database& banco, int codEmp, const char* coluna) {
    const auto r = db::QueryRow(banco, std::string("SELECT ") + coluna + " FROM PARAMETROS WHERE COD_EMP = :E",
                                {{"E", codEmp}});
    return r && Trim(r->At(0).AsString()) == "S";
}

}  // namespace

// Zero also means that the company has the sum switched off, so callers cannot take it as proof
// that the note has no lines.
Currency QuantidadeDosItens(db::Database& banco, int codEmp, int codNf) {
    if (!ParametroDaNota(banco, codEmp, "SOMAR_QTD_ITENS_NF")) return {};
    const auto r = db::QueryRow(banco, "SELECT SUM(QUANT) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", codNf}});
    return r ? r->At(0).AsCurrency() : Currency();
}

// Builds one text line for each pair of CST and rate. nullopt says the setting is off, while an
// empty string says it is on but the note has no lines.
std::optional<std::string> InformacoesPorCst(db::Database& banco, int codEmp, int codNf) {
    if (!ParametroDaNota(banco, codEmp, "SOMAR_POR_CST_NF")) return std::nullopt;
    const auto dinheiro = [](Currency v) {
        return common::CompletaEsquerda(platform::sys::FormatFloat(",0.00", v.ToDouble()), "10", " ");
    };
    // Grouped here so each line's total is the sum of the rounded products.
    struct Grupo {
        std::string cst;
        Currency aliq, total;
    };
    std::vector<Grupo> grupos;
    // The order by CST and rate is what makes the grouping work, because each row is compared with
    // the last group alone. In another order the same pair could appear twice in the text.
    for (const auto& r : db::QueryRows(banco,
                                       "SELECT CST, ALIQ, QUANT, UNIT FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N "
                                       "ORDER BY CST, ALIQ, ORDEM",
                                       {{"N", codNf}})) {
        const std::string cst = r["CST"].AsString();
        const Currency aliq = r["ALIQ"].AsCurrency();
        if (grupos.empty() || grupos.back().cst != cst || grupos.back().aliq != aliq) grupos.push_back({cst, aliq, {}});
        grupos.back().total += r["QUANT"].AsCurrency() * r["UNIT"].AsCurrency();
    }
    std::string texto;
    for (const auto& g : grupos) {
        if (!texto.empty()) texto += "\n";
        texto += "CST " + g.cst + "   " + dinheiro(g.total);
        // The tax is shown only where there is a rate: 25.00 at 18% adds 4.50, and a group at 0%
        // ends after its total.
        if (g.aliq > Currency()) texto += dinheiro(g.total * g.aliq / 100);
    }
    return texto;
}

// Checks that the note can be mailed, then finds its files and the address. Each missing piece has
// its own message, and the tests run from the note's status to its files, so the user sees the
// earliest cause. Nothing is sent here.
EmailNota PreparaEmailNota(db::Database& banco, int codNf, const PastasNota& pastas) {
    const auto lido = db::QueryRow(
        banco,
        "SELECT N.STATUS_TRANSMITIDA, N.CHAVE_ACESSO_NFE, N.PROTOCOLO_NFE, N.DATA_EMISSAO_NF, N.COD_CLI, "
        "C.EMAIL_CLI, F.EMAIL_FOR FROM NOTA_FISCAL N LEFT JOIN CLIENTE C ON C.COD_CLI = N.COD_CLI "
        "LEFT JOIN FORNECEDOR F ON F.COD_FOR = N.COD_FOR WHERE N.COD_NF = :N", {{"N", codNf}});
    if (!lido) throw ErroNota("NFe não transmitida");
    const db::Row& q = *lido;
    auto s = [&](const char* c) { return Trim(q[c].AsString()); };
    // Only 'N' is refused at this point; a blank or other status goes on and is judged by the
    // access key and the protocol.
    if (s("STATUS_TRANSMITIDA") == "N") throw ErroNota("NFe não transmitida");
    const std::string chave = s("CHAVE_ACESSO_NFE");
    if (chave.empty()) throw ErroNota("NFe sem chave de acesso");
    if (s("PROTOCOLO_NFE").empty()) throw ErroNota("NFe sem protocolo");
    namespace fs = std::filesystem;
    // Adds the closing slash when it is missing. An empty folder stays empty, because adding one
    // would turn it into the root of the file system.
    auto pasta = [](const std::string& p) { return p.empty() || p.back() == '/' ? p : p + "/"; };
    EmailNota e;
    e.codNf = codNf;
    // The search goes from the folder of the month of issue, such as "202403/nfe/" for March 2024,
    // to the folder of saved files, and last to XmlAutorizadaNFe. Each step runs only if the one
    // before found no file.
    e.xml = pasta(pastas.transmitidas) +
            platform::sys::FormatDateTime("yyyymm", q["DATA_EMISSAO_NF"].AsDateTime()) + "/nfe/" + chave +
            "-nfe.xml";
    if (!fs::exists(e.xml)) e.xml = pasta(pastas.salvar) + chave + "-nfe.xml";
    if (!fs::exists(e.xml)) {
        // The components file it by year, of its issue on the state's clock or of its sending: the
        // machine's year and the one before take a note of the state's 31 December sent on 1 January.
        int ano = 0, mes = 0, dia = 0;
        platform::sys::DecodeDate(platform::sys::Now(), ano, mes, dia);
        e.xml = ::fiscal::nfe::XmlAutorizadaNFe(pastas.transmitidas, ano, chave);
    }
    // The last search reports failure with an empty path, so the emptiness test covers all three
    // places.
    if (e.xml.empty()) throw ErroNota("XML da NFe não encontrada");
    e.pdf = pasta(pastas.pdf) + chave + ".pdf";
    // The DANFE the components print is "<key>-nfe.pdf".
    if (!fs::exists(e.pdf)) e.pdf = pasta(pastas.pdf) + chave + "-nfe.pdf";
    if (!fs::exists(e.pdf)) throw ErroNota("PDF da NFe não encontrada");
    // The same rule as in LeNotaFiscal: a COD_CLI above zero means a customer, otherwise the
    // supplier's address is used. A blank address is returned as it is, so the caller has to look
    // at it.
    e.para = q["COD_CLI"].AsInteger() > 0 ? s("EMAIL_CLI") : s("EMAIL_FOR");
    return e;
}

// Prints at fixed rows and columns and then marks the note as printed. It returns false, with the
// printer not yet opened, when the note does not exist. The values come from the columns stored in
// the note; only the total of each line is worked out here.
bool ImprimeNotaMatricial(db::Database& banco, int codNf, const std::string& porta) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    const auto lido = db::QueryRow(
        t,
        "SELECT N.*, COALESCE(C.NOME_CLI, F.RAZAO_FOR) AS NOME, COALESCE(C.CNPJ_CLI, F.CNPJ_FOR) AS CNPJ, "
        "COALESCE(C.ENDRES_CLI, F.END_FOR) AS ENDERECO, COALESCE(C.CIDRES_CLI, F.CID_FOR) AS CIDADE, "
        "COALESCE(C.ESTRES_CLI, F.EST_FOR) AS UF, T.NOME_TRA FROM NOTA_FISCAL N "
        "LEFT JOIN CLIENTE C ON C.COD_CLI = N.COD_CLI LEFT JOIN FORNECEDOR F ON F.COD_FOR = N.COD_FOR "
        "LEFT JOIN TRANSPORTADORA T ON T.COD_TRA = N.COD_TRA WHERE N.COD_NF = :N", {{"N", codNf}});
    if (!lido) return false;
    const db::Row& q = *lido;
    auto s = [&](const char* c) { return Trim(q[c].AsString()); };
    auto v = [&](const char* c) { return platform::sys::FormatFloat(",0.00", q[c].AsFloat()); };
    common::TMatrixPrinter p;
    p.BeginPrintProcess(porta);
    p.Normal();
    p.PutIntoPrinter(1, 1, "NOTA FISCAL No. " + s("NUMERO_NOTA_NF") + "  SERIE " + s("SERIE_NOTA"));
    p.PutIntoPrinter(1, 50, "EMISSAO " + platform::sys::DateToStr(q["DATA_EMISSAO_NF"].AsDateTime()));
    p.PutIntoPrinter(2, 50, "SAIDA " + platform::sys::DateToStr(q["DATA_SAIDA_NF"].AsDateTime()));
    p.PutIntoPrinter(3, 1, s("NOME"));
    p.PutIntoPrinter(3, 50, s("CNPJ"));
    p.PutIntoPrinter(4, 1, s("ENDERECO"));
    p.PutIntoPrinter(5, 1, s("CIDADE"));
    p.PutIntoPrinter(5, 50, s("UF"));
    p.PutIntoPrinter(7, 1, "COD.   DESCRICAO                       UN   QUANT.     UNIT.      TOTAL CST ICMS");
    // The first row below the column titles. The loop moves it on, so after it linha is the first
    // free row and the footer follows the number of items.
    int linha = 8;
    {
        db::Query i(banco, t);
        i.SetSQL("SELECT I.COD_PRO, P.NOME_PRO, I.UNIDADE, I.QUANT, I.UNIT, I.CST, I.ALIQ FROM ITENS_NOTA_FISCAL I "
                 "LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_NF = :N ORDER BY I.ORDEM");
        i.ParamByName("N").SetAsInteger(codNf);
        i.Open();
        // Pads on the left to line up the figures: 2.5 with three decimals and width 8 becomes
        // three spaces and five characters. A longer number is not cut and pushes what follows to
        // the right.
        auto num = [](double x, const char* f, std::size_t w) {
            std::string t = platform::sys::FormatFloat(f, x);
            return t.size() < w ? std::string(w - t.size(), ' ') + t : t;
        };
        for (; !i.Eof(); i.Next(), ++linha) {
            const Currency quant = i.FieldByName("QUANT").AsCurrency();
            const Currency unit = i.FieldByName("UNIT").AsCurrency();
            std::string nome = Trim(i.FieldByName("NOME_PRO").AsString());
            // Cut to 30 characters starting at column 8, the name ends at 37 and leaves the unit
            // at column 40 clear.
            if (nome.size() > 30) nome.resize(30);
            p.PutIntoPrinter(linha, 1, Trim(i.FieldByName("COD_PRO").AsString()));
            p.PutIntoPrinter(linha, 8, nome);
            p.PutIntoPrinter(linha, 40, Trim(i.FieldByName("UNIDADE").AsString()));
            // The three widths add up to 29, so the figures fill columns 44 to 72, ahead of the
            // CST at 76 and the rate at 80. Changing one width means checking the title row as
            // well.
            p.PutIntoPrinter(linha, 44, num(quant.ToDouble(), ",0.000", 8) + num(unit.ToDouble(), ",0.00", 10) +
                                            num((quant * unit).RoundHalfEven(2).ToDouble(), ",0.00", 11));
            p.PutIntoPrinter(linha, 76, Trim(i.FieldByName("CST").AsString()));
            p.PutIntoPrinter(linha, 80, num(i.FieldByName("ALIQ").AsFloat(), "0.00", 5));
        }
    }
    // Leaves a blank row after the items. Three items use rows 8 to 10, so the totals fall on 12
    // and 13, the carrier on 15 and the notes on 17.
    ++linha;
    p.PutIntoPrinter(linha, 1, "BASE ICMS " + v("BASE_CALCULO_ICMS_NF") + "  ICMS " + v("VALOR_ICMS_NF") +
                                   "  PRODUTOS " + v("VALOR_TOTAL_PROD_NF"));
    p.PutIntoPrinter(linha + 1, 1, "FRETE " + v("VALOR_FRETE_NF") + "  IPI " + v("VALOR_IPI_NF") + "  DESCONTO " +
                                       v("DESCONTO_NF") + "  TOTAL DA NOTA " + v("VALOR_TOTAL_NF"));
    p.PutIntoPrinter(linha + 3, 1, "TRANSPORTADORA " + s("NOME_TRA"));
    std::string obs = s("INF_COMPL_NF");
    // Line breaks inside the text would move the paper and upset the positions, so the whole text
    // is printed as one line.
    for (char& c : obs)
        if (c == '\r' || c == '\n') c = ' ';
    p.PutIntoPrinter(linha + 5, 1, obs);
    p.EndPrintProcess();
    // Marked only after EndPrintProcess, so an exception while printing leaves the note unmarked.
    db::Query u(banco, t);
    u.SetSQL("UPDATE NOTA_FISCAL SET NOTA_IMPRESSA = 'S' WHERE COD_NF = :N");
    u.ParamByName("N").SetAsInteger(codNf);
    u.ExecSQL();
    // This scope needs its Commit, unlike the ones that just read, because the mark above is a
    // write.
    scope.Commit();
    return true;
}

}  // namespace backoffice::purchases

namespace backoffice::purchases {

// Turns a finished sale into the data for a note and writes nothing. Products become items,
// services become lines of text that GravaServicosNota can store, and the tax columns depend on
// whether the customer is in the company's state.
VendaParaNota MovimentoDaVenda(db::Database& banco, int codEmp, int codVen) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    VendaParaNota r;
    DadosMovimento& d = r.dados;
    d.origem = OrigemNota::Venda;
    d.codEmp = codEmp;
    d.codMovimento = codVen;
    {
        // The subquery counts the sale's payment rows; a sale without one is taken as not
        // finished. The refusals follow in order from the sale not being found to its already
        // having a note, and the first that applies is reported.
        db::Query q(banco, t);
        q.SetSQL("SELECT V.COD_EMP, V.COD_CLI, V.COD_TPV, V.DATA_VEN, V.DESCONTO_VEN, V.TOTAL_VEN, V.COD_NF, "
                 "V.CANCELADA_VEN, (SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO F WHERE F.COD_VENDA = V.COD_VEN) "
                 "AS FORMAS FROM VENDAS V WHERE V.COD_VEN = :V");
        q.ParamByName("V").SetAsInteger(codVen);
        q.Open();
        if (q.Eof()) throw ErroNota("Venda não encontrada");
        if (q.FieldByName("COD_EMP").AsInteger() != codEmp) throw ErroNota("Venda de outra empresa");
        if (q.FieldByName("CANCELADA_VEN").AsInteger() != 0) throw ErroNota("Venda cancelada");
        if (q.FieldByName("FORMAS").AsInteger() == 0) throw ErroNota("Venda não finalizada");
        if (q.FieldByName("COD_NF").AsInteger() > 0) throw ErroNota("Venda já possui nota fiscal");
        d.codParte = q.FieldByName("COD_CLI").AsInteger();
        d.codTpv = q.FieldByName("COD_TPV").AsInteger();
        // The time is dropped because the note wants a date.
        d.emissao = platform::sys::DateOf(q.FieldByName("DATA_VEN").AsDateTime());
        d.desconto = q.FieldByName("DESCONTO_VEN").AsCurrency();
        d.totalMovimento = q.FieldByName("TOTAL_VEN").AsCurrency();
    }
    r.dentroEstado = DestinatarioNoEstado(banco, codEmp, false, d.codParte);
    const bool dentro = r.dentroEstado;
    // Completes the column names with the _CF_ prefix, so CST_CF_EST is read inside the state and
    // CST_CF_FORA outside. PropostaItem, in contrast, can also choose the taxpayer columns.
    const std::string lado = dentro ? "EST" : "FORA";
    db::Query q(banco, t);
    q.SetSQL("SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, P.NOME_PRO, P.CST_CF_" + lado +
             " AS CST, P.ICMS_CF_" + lado + " AS GRUPO, P.RED_CF_" + lado + " AS RED, P.CFOP_VENDAS_CF_" + lado +
             " AS CFOP, P.CST_IPI, P.CSOSN, P.CST_PIS, P.CST_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, T.SERVICO, "
             "U.DESCRICAO AS UNIDADE, G.ALIQUOTA_GRP FROM ITENS_VENDA I INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
             "LEFT JOIN TIPO_PRODUTO T ON T.CODIGO = P.CODIGO_TIPO "
             "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
             "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_" + lado +
             " WHERE I.COD_VEN = :V AND COALESCE(I.CANCELADO, 0) = 0 ORDER BY I.ORDEM");
    q.ParamByName("V").SetAsInteger(codVen);
    q.Open();
    Currency subtotalServicos;
    for (; !q.Eof(); q.Next()) {
        const Currency quant = q.FieldByName("QUANT").AsCurrency();
        const Currency valor = q.FieldByName("VALOR").AsCurrency();
        const Currency desconto = q.FieldByName("DESCONTO").AsCurrency();
        // A service gets a line of text and its value joins the services' subtotal, but it never
        // enters d.itens. A product without a type has no SERVICO value and goes on as goods.
        if (Trim(q.FieldByName("SERVICO").AsString()) == "S") {
            const Currency total = quant * valor;
            subtotalServicos += total;
            d.servicos.push_back("DESCRICAO : " + Trim(q.FieldByName("NOME_PRO").AsString()) +
                                 "      QUANT : " + platform::sys::FormatCurr("0.###", quant) +
                                 "     VALOR UNID.: " + platform::sys::FormatCurr("0.00", valor) +
                                 "     TOTAL :" + platform::sys::FormatCurr("0.00", total));
            continue;
        }
        ItemMovimento i;
        i.codPro = q.FieldByName("COD_PRO").AsInteger();
        i.unidade = Trim(q.FieldByName("UNIDADE").AsString());
        i.cst = Trim(q.FieldByName("CST").AsString());
        i.codGrp = q.FieldByName("GRUPO").AsInteger();
        i.codCfo = q.FieldByName("CFOP").AsInteger();
        // With quantity 4, price 10.00 and discount 2.00, the unit value becomes (40.00 - 2.00) /
        // 4 = 9.50. The test for zero quantity avoids a division by zero, and the plain price is
        // then kept.
        i.quant = quant;
        // An item's own discount is in its unit value.
        i.unit = desconto <= Currency() || quant == Currency() ? valor : (quant * valor - desconto) / quant;
        i.aliq = q.FieldByName("ALIQUOTA_GRP").AsCurrency();
        i.reducaoIcms = q.FieldByName("RED").AsCurrency();
        i.aliqPis = q.FieldByName("ALIQUOTA_PIS").AsCurrency();
        i.aliqCofins = q.FieldByName("ALIQUOTA_COFINS").AsCurrency();
        i.cstIpi = Trim(q.FieldByName("CST_IPI").AsString());
        i.csosn = Trim(q.FieldByName("CSOSN").AsString());
        i.cstPis = Trim(q.FieldByName("CST_PIS").AsString());
        i.cstCofins = Trim(q.FieldByName("CST_COFINS").AsString());
        d.itens.push_back(i);
    }
    q.Close();
    // The subtotal closes the list, so it is added after the loop, and only if there was a
    // service; otherwise the list stays empty and GravaServicosNota writes no file.
    if (!d.servicos.empty()) {
        d.servicos.push_back(" ");
        d.servicos.push_back(" SubTotal : " + platform::sys::FormatCurr("0.00", subtotalServicos));
    }
    // Services do not count as items, so a sale made up of services alone is refused here.
    if (d.itens.empty()) throw ErroNota("Nenhum Item Lançado");
    if (!d.itens.empty()) d.codProAtual = d.itens.back().codPro;
    return r;
}

}  // namespace backoffice::purchases

namespace backoffice::purchases {

// Writes the service lines to a text file named after the note's number and returns its path. An
// empty return is not a failure: there were no lines, or the company has no folder set.
std::string GravaServicosNota(db::Database& banco, int codEmp, int numero, const std::vector<std::string>& linhas) {
    if (linhas.empty()) return {};
    std::string pasta;
    {
        const auto q = db::QueryRow(banco, "SELECT PASTA_TXT_SERV FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp}});
        if (q) pasta = Trim((*q)["PASTA_TXT_SERV"].AsString());
    }
    if (pasta.empty()) return {};
    // The folder is passed through MapWindowsPath first, so the path used on disk may differ from
    // the text in PARAMETROS.
    const std::filesystem::path dir(platform::sys::MapWindowsPath(pasta));
    std::error_code ec;
    // The error code form does not throw if the folder cannot be made. The problem then shows when
    // the file fails to open, and the test after the writes reports it.
    std::filesystem::create_directories(dir, ec);
    const auto arquivo = dir / ("SERVIÇOS_NF_" + std::to_string(numero) + ".txt");
    // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would add a second
    // "\r". With trunc, running again for the same number replaces the file instead of adding to
    // it.
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    for (const auto& l : linhas) f << l << "\r\n";
    if (!f) throw ErroNota("Erro ao gravar o arquivo de serviços");
    return arquivo.string();
}

}  // namespace backoffice::purchases
