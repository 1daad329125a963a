/*
 * Turns a sale, an account or a list of card voucher texts into printed documents. Each printing
 * method loads or parses a template, binds its data, prepares the report and hands it to Imprime,
 * which picks preview, PDF or printer. Query results stay open until Imprime has returned.
 * ImprimirCupom commits its transaction and then, for tag 0, goes on to ImprimeFicha, which opens
 * its own scope. documentos_ counts across these methods and numbers the PDF files.
 */
#include "pos/cash/caixa.h"
#include "pos/core/contexto_janelas.h"
#include "pos/forms/modulos.h"

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/printing.h>
#include <platform/report/render.h>
#include <platform/report/template.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace pos {

namespace report = platform::report;

namespace {

// The company columns the receipt and statement templates see.
constexpr const char* kColunasEmpresa =
    "E.RAZAO_EMP, E.FANTASIA_EMP, E.CNPJ_EMP, E.END_EMP, E.NUMERO_EMP, E.BAI_EMP, E.CID_EMP, E.EST_EMP, "
    "E.CEP_EMP, E.TEL_EMP, E.FAX_EMP, E.INSC_EMP, E.CAMINHO_FOTO_EMP, ";

// The table account a sale closed: the one whose sale coupon is the sale's,
// of the same company and register (a sale without a coupon has none).
constexpr const char* kContaDaVenda =
    "LEFT JOIN CONTA_CLIENTE K ON K.CODIGO = (SELECT FIRST 1 K2.CODIGO FROM CONTA_CLIENTE K2 "
    "WHERE K2.COO_VENDA = V.CUPOM_FISCAL_VEN AND K2.COD_EMP = V.COD_EMP AND K2.COD_CAI = V.COD_CAI "
    "AND V.CUPOM_FISCAL_VEN > 0 ORDER BY K2.CODIGO DESC) ";

// The sale's items as the templates see them: one row per item, or with the
// company's grouping one row per equal item (quantities and discounts summed).
std::string ItensDaVenda(bool agrupar) {
    // The LEFT JOINs keep items whose product is gone and sales without an account. The account
    // join takes one row at most: were two accounts to match, each item would come twice and the
    // grouped form would sum a quantity of 2 to 4.
    const std::string de =
        "FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO " +
        std::string(kContaDaVenda) +
        "LEFT JOIN MESAS_ADICIONAIS M ON M.COD = K.CONTA_ORIGEM AND M.COD_EMP = K.COD_EMP "
        "WHERE I.COD_VEN = :COD_VEN AND I.COD_EMP = :COD_EMP ";
    const std::string origem = "K.CONTA_ORIGEM, K.CODIGO, M.DESCRICAO";
    // Without grouping, a template can use each column of ITENS_VENDA through I.*; with it, just
    // the columns listed below. Both forms share the PROD_ names, NOME_PRO and QUANT, some of
    // which ImprimeFicha reads as well.
    if (!agrupar)
        return "SELECT I.*, P.CODIGO_BARRA_PRO AS PROD_CODIGO_BARRAS, P.DESC_CUPOM AS PROD_DESCRICAO, "
               "P.UNIDADE_SAIDA_PRO AS PROD_UNIDADE, P.NOME_PRO, K.CONTA_ORIGEM, K.CODIGO, M.DESCRICAO AS MESA_ORIGEM " +
               de + "ORDER BY I.ORDEM";
    // SQL wants each plain column of the SELECT in this key, so a column added there goes here
    // too. Items merge when all of these are equal: 2 and 3 pieces at one price become one row of
    // 5, while another price or a cancelled item keeps its own row.
    const std::string chave = "I.COD_VEN, I.COD_EMP, I.COD_PRO, I.VALOR, I.CANCELADO, I.VENDA_CANCELADA, "
                              "I.PRODUTO_PROMOCAO, I.COD_VEND, I.VALOR_CUSTO, P.CODIGO_BARRA_PRO, P.DESC_CUPOM, "
                              "P.UNIDADE_SAIDA_PRO, P.NOME_PRO, " + origem;
    // A merged row stands where its last item stood: product A at 1, B at 2 and A at 3 come out as
    // B, then A.
    return "SELECT I.COD_VEN, I.COD_EMP, I.COD_PRO, I.VALOR, I.CANCELADO, I.VENDA_CANCELADA, I.PRODUTO_PROMOCAO, "
           "I.COD_VEND, I.VALOR_CUSTO, P.CODIGO_BARRA_PRO AS PROD_CODIGO_BARRAS, P.DESC_CUPOM AS PROD_DESCRICAO, "
           "P.UNIDADE_SAIDA_PRO AS PROD_UNIDADE, P.NOME_PRO, K.CONTA_ORIGEM, K.CODIGO, M.DESCRICAO AS MESA_ORIGEM, "
           "SUM(I.QUANT) AS QUANT, SUM(I.DESCONTO) AS DESCONTO, MAX(I.ORDEM) AS ORDEM " + de + "GROUP BY " + chave +
           " ORDER BY MAX(I.ORDEM)";
}

// A template of the program folder: `nome` is "/Report/...", any letter case
// on disk as the report engine finds its templates.
std::string Modelo(const ContextoJanelas& d, const std::string& nome) {
    // The prefix is cut by its length, so nome must start with it: /Report/PDV_Venda.rpt leaves
    // PDV_Venda.rpt to look for. The file may still not exist, which is why the callers test the
    // result with FileExists.
    const std::string pasta = platform::sys::FindFileNoCase(d.Pasta, "Report");
    return platform::sys::FindFileNoCase(pasta, nome.substr(std::string("/Report/").size()));
}

// The account statement when the station has no template of its own.
constexpr const char* kExtratoConta = R"(report title="Extrato da Conta"
page size=roll80 margins=2
band kind=MasterData name=Conta dataset=CONTA height=18
  text x=0 y=0 w=76 h=5 size=10 bold=yes align=center text="[CONTA.RAZAO_EMP]"
  text x=0 y=6 w=76 h=5 size=9 bold=yes align=center text="EXTRATO DA CONTA [CONTA.CODIGO]"
  text x=0 y=11 w=76 h=4 size=7 align=center text="[CONTA.DESC_CAI]  [CONTA.DATA_ABERTURA|dd/mm/yyyy]"
band kind=DetailData name=Itens dataset=ITENSCONTA height=4 grow=yes
  text x=0 y=0 w=44 h=4 size=7 text="[ITENSCONTA.PROD_DESCRICAO]"
  text x=44 y=0 w=14 h=4 size=7 align=right text="[ITENSCONTA.QUANT|,#0.000]"
  text x=58 y=0 w=18 h=4 size=7 align=right text="[ITENSCONTA.QUANT * ITENSCONTA.VALOR|,0.00]"
band kind=DetailData name=Total dataset=CONTA height=6
  text x=0 y=1 w=50 h=5 size=9 bold=yes text="TOTAL R$"
  text x=50 y=1 w=26 h=5 size=9 bold=yes align=right text="[CONTA.TOTAL|,0.00]"
)";

// The card vouchers: one band per voucher text, as the card client wrote it.
constexpr const char* kViasTef = R"(report title="Comprovantes TEF"
page size=roll80 margins=2
band kind=Title name=Titulo height=7
  text x=0 y=0 w=76 h=5 size=9 bold=yes align=center text="COMPROVANTES TEF"
band kind=MasterData name=Vias dataset=VIAS_TEF height=5 grow=yes
  text x=0 y=0 w=76 h=4 size=7 font="DejaVu Sans Mono" grow=yes text="[VIAS_TEF.texto]"
)";

}  // namespace

// Prints the texts in viasTef_ as one document, with a row for each. The list is not emptied here,
// so a second call prints them again. Passing false to Imprime skips the preview and the printer
// dialog, whatever the station's settings.
void TDMRelatorios::VerificaImpressaoTEF() {
    if (viasTef_.empty()) return;
    report::Report r = report::parseTemplate(kViasTef, "ViasTEF");
    r.page.margins.left = dm->config.FRXMargem;
    platform::db::MemDataSet ds;
    ds.AddFieldDef("id", platform::db::DataType::Integer);
    ds.AddFieldDef("texto", platform::db::DataType::String, 8000);
    ds.CreateDataSet();
    int id = 0;
    for (const std::string& t : viasTef_) {
        ds.Append();
        ds.FieldByName("id").SetAsInteger(++id);
        ds.FieldByName("texto").SetAsString(t);
        ds.Post();
    }
    ds.First();
    r.bindDataSet("VIAS_TEF", ds);
    Imprime(report::prepare(r), false);
}

// Returns false when the template is missing, before the queries for the sale start. Tag 0 prints
// the tickets after the receipt, another tag the receipt alone.
bool TDMRelatorios::ImprimirCupom(int codVenda, int tag) {
    ContextoJanelas& d = *dm;
    const int emp = d.sessao.CodEmp;
    const std::string nome = d.RetornaIntegerTabela("TIPO_COMPROVANTE", "PARAMETROS", "COD_EMP", emp) == 1
                                 ? "/Report/PDV_VendaMod1.rpt"
                                 : "/Report/PDV_Venda.rpt";
    const std::string arquivo = Modelo(d, nome);
    if (!platform::sys::FileExists(arquivo)) {
        if (d.Aviso) d.Aviso("Arquivo " + nome + " não encontrado!", "", "");
        return false;
    }
    report::Report r = report::loadTemplate(arquivo);
    r.page.margins.left = d.config.FRXMargem;

    platform::db::Transaction& tr = d.IBTRServer();
    platform::db::TransactionScope scope(tr);
    platform::db::Query vendas(d.IBDatabaseServer(), tr), itens(d.IBDatabaseServer(), tr),
        formas(d.IBDatabaseServer(), tr);
    // The first CASE is tried in order: a document on the sale gives V even for the default
    // customer, then the default customer gives N and the rest C; a null document counts as the
    // zero mask. An account with COO 123 gives COO CONFERÊNCIA:123, one with null or 0 gives SEM
    // CONFERÊNCIA, and a sale without an account gives empty texts. TXT_MESA needs its COALESCE
    // calls, since one null part would make the whole text null.
    vendas.SetSQL(
        std::string("SELECT V.*, ") + kColunasEmpresa +
        "C.FJ_CLI, C.NOME_CLI, C.ENDRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI, C.ESTRES_CLI, C.CEPRES_CLI, C.TELRES_CLI, "
        "C.CNPJ_CLI, C.DOC_CLI, C.NUMRES_CLI, U.NOME_USU, D.NOME_VEND, P.IMPRIMIR_NOME_OPERADOR, X.LINHA1, X.LINHA2, "
        "X.LINHA3, X.R01_NUMERO_SERIE, X.DESC_CAI, "
        "CASE WHEN COALESCE(V.R04_CNPJ_CLIENTE, '000.000.000-00') <> '000.000.000-00' THEN 'V' "
        "WHEN V.COD_CLI = P.CLIENTE_PADRAO_VENDA THEN 'N' ELSE 'C' END AS CONSIMIDOR_IDENTIFICADO, "
        "(SELECT FIRST 1 VF.VALOR FROM VENDAS_FORMAS_PAGAMENTO VF JOIN FORMAS_PAGAMENTO F ON F.CODIGO = VF.COD_FORMA "
        "WHERE VF.COD_VENDA = V.COD_VEN AND F.TIPO = 'TR') AS TROCO, "
        "CASE WHEN K.CODIGO IS NULL THEN '' WHEN COALESCE(K.COO, 0) = 0 THEN 'SEM CONFERÊNCIA' "
        "ELSE 'COO CONFERÊNCIA:' || K.COO END AS TXT_CONFERENCIA, "
        "CASE WHEN K.CODIGO IS NULL THEN '' ELSE TRIM(COALESCE(P.REST_TIPO, '')) || ': ' || "
        "TRIM(COALESCE(M.DESCRICAO, '')) END AS TXT_MESA, "
        "CASE WHEN K.CODIGO IS NULL THEN 'N' ELSE 'S' END AS MOSTRA_REST "
        "FROM VENDAS V JOIN EMPRESA E ON E.COD_EMP = V.COD_EMP LEFT JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI "
        "LEFT JOIN USUARIO U ON U.COD_USU = V.COD_USU LEFT JOIN PARAMETROS P ON P.COD_EMP = V.COD_EMP "
        "LEFT JOIN VENDEDOR D ON D.COD_VEND = V.COD_VEND "
        "LEFT JOIN CAIXA X ON X.COD_CAI = V.COD_CAI AND X.COD_EMP = V.COD_EMP " +
        kContaDaVenda +
        "LEFT JOIN MESAS_ADICIONAIS M ON M.COD = K.CONTA AND M.COD_EMP = K.COD_EMP "
        "WHERE V.COD_VEN = :COD_VEN AND V.COD_EMP = :COD_EMP");
    vendas.ParamByName("COD_VEN").SetAsInteger(codVenda);
    vendas.ParamByName("COD_EMP").SetAsInteger(emp);
    itens.SetSQL(ItensDaVenda(d.sessao.AgruparItens));
    itens.ParamByName("COD_VEN").SetAsInteger(codVenda);
    itens.ParamByName("COD_EMP").SetAsInteger(emp);
    // Payments of type TR are left out here because the sale row already carries their amount as
    // TROCO.
    formas.SetSQL(
        "SELECT VF.*, F.DESCRICAO, F.TIPO FROM VENDAS_FORMAS_PAGAMENTO VF JOIN FORMAS_PAGAMENTO F "
        "ON F.CODIGO = VF.COD_FORMA WHERE VF.COD_VENDA = :COD_VEN AND F.TIPO <> 'TR' ORDER BY VF.COD_FORMA");
    formas.ParamByName("COD_VEN").SetAsInteger(codVenda);
    d.ABRE_QUERY(vendas, "VENDAS");
    d.ABRE_QUERY(itens, "ITENS_VENDA");
    d.ABRE_QUERY(formas, "VENDAS_FORMAS_PAGAMENTO");
    r.bindDataSet("VENDAS", vendas);
    r.bindDataSet("ITENS", itens);
    r.bindDataSet("FORMAS", formas);
    Imprime(report::prepare(r));
    vendas.Close();
    itens.Close();
    formas.Close();
    // ImprimeFicha opens its own scope on the same transaction, so this one is committed first.
    // Its result is not used: a missing ticket template does not turn the receipt's true into
    // false.
    scope.Commit();
    if (tag == 0) ImprimeFicha(codVenda, 0);
    return true;
}

// Returns whether the account exists in the current company; if it does not, nothing is printed.
bool TDMRelatorios::ImprimirSemConsumo(int conta) {
    ContextoJanelas& d = *dm;
    const int emp = d.sessao.CodEmp;
    const std::string arquivo = Modelo(d, "/Report/PDV_SemConsumo.rpt");
    // Unlike with the receipt, a missing file is no error: the built-in text takes over. Both
    // templates get their data under the names CONTA and ITENSCONTA, bound below.
    report::Report r = platform::sys::FileExists(arquivo) ? report::loadTemplate(arquivo)
                                                          : report::parseTemplate(kExtratoConta, "PDV_SemConsumo");
    r.page.margins.left = d.config.FRXMargem;

    platform::db::Transaction& tr = d.IBTRServer();
    platform::db::TransactionScope scope(tr);
    platform::db::Query contas(d.IBDatabaseServer(), tr), itens(d.IBDatabaseServer(), tr);
    contas.SetSQL(
        std::string("SELECT K.*, ") + kColunasEmpresa + "C.NOME_CLI, C.CNPJ_CLI, X.DESC_CAI, "
        "CASE WHEN COALESCE(C.CNPJ_CLI, '000.000.000-00') <> '000.000.000-00' THEN 'V' "
        "WHEN K.COD_CLI = P.CLIENTE_PADRAO_VENDA THEN 'N' ELSE 'C' END AS CONSUMIDOR_IDENTIFICADO "
        "FROM CONTA_CLIENTE K JOIN EMPRESA E ON E.COD_EMP = K.COD_EMP LEFT JOIN CLIENTE C ON C.COD_CLI = K.COD_CLI "
        "LEFT JOIN CAIXA X ON X.COD_CAI = K.COD_CAI AND X.COD_EMP = K.COD_EMP "
        "LEFT JOIN PARAMETROS P ON P.COD_EMP = K.COD_EMP WHERE K.CODIGO = :CODIGO AND K.COD_EMP = :COD_EMP");
    contas.ParamByName("CODIGO").SetAsInteger(conta);
    contas.ParamByName("COD_EMP").SetAsInteger(emp);
    // Description and unit become one text here: CAFE and UN give CAFE UN. With either one
    // missing, TRIM takes off the spare space.
    itens.SetSQL(
        "SELECT I.*, P.CODIGO_BARRA_PRO AS PROD_CODIGO_BARRAS, "
        "TRIM(COALESCE(P.DESC_CUPOM, '') || ' ' || COALESCE(P.UNIDADE_SAIDA_PRO, '')) AS PROD_DESCRICAO, "
        "P.UNIDADE_SAIDA_PRO AS PROD_UNIDADE FROM ITENS_CONTA_CLIENTE I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
        "WHERE I.CODIGO = :CODIGO AND I.COD_EMP = :COD_EMP ORDER BY I.ORDEM");
    itens.ParamByName("CODIGO").SetAsInteger(conta);
    itens.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(contas, "CONTA_CLIENTE");
    d.ABRE_QUERY(itens, "ITENS_CONTA_CLIENTE");
    // Noted before the report moves through the rows, since Eof could then no longer tell whether
    // the account was found.
    const bool existe = !contas.Eof();
    if (existe) {
        r.bindDataSet("CONTA", contas);
        r.bindDataSet("ITENSCONTA", itens);
        Imprime(report::prepare(r));
    }
    contas.Close();
    itens.Close();
    scope.Commit();
    return existe;
}

// Tries three outputs in order: preview, PDF file, printer. A preview returns before documentos_
// is raised, so it takes no number.
void TDMRelatorios::Imprime(const report::PreparedReport& pronto, bool dialogo) {
    // The station's preview switch shows the document instead of printing it
    // (the card vouchers always print).
    if (dialogo && dm && dm->config.FRXsVisualiza) {
        if (Previa) {
            Previa(pronto);
            return;
        }
        report::PreviewOptions o;
        o.print.printer = dm->config.FRXsImpressora;
        report::showPreview(pronto, o);
        return;
    }
    ++documentos_;
    if (!SaidaPdf.empty()) {
        std::string arquivo = SaidaPdf;
        if (documentos_ > 1) {
            // The first document keeps the name; the second turns cupom.pdf into cupom-2.pdf.
            // Without .pdf in the name, rfind gives npos, substr keeps the whole name and saida
            // becomes saida-2.pdf.
            const std::size_t ponto = arquivo.rfind(".pdf");
            arquivo = arquivo.substr(0, ponto) + "-" + std::to_string(documentos_) + ".pdf";
        }
        report::exportPdf(pronto, arquivo);
        return;
    }
    report::PrintOptions opcoes;
    opcoes.printer = dm->config.FRXsImpressora;
    opcoes.showDialog = dialogo && dm->config.FRXsSetup;
    report::print(pronto, opcoes);
}

// Returns the number of tickets handed to Imprime, or 0 when the register has them switched off or
// the template is missing. Those early exits commit too, since the scope is already open.
int TDMRelatorios::ImprimeFicha(int codVenda, int tipo) {
    (void)tipo;
    ContextoJanelas& d = *dm;
    const int emp = d.sessao.CodEmp;
    platform::db::Transaction& tr = d.IBTRServer();
    platform::db::TransactionScope scope(tr);
    platform::db::Query q(d.IBDatabaseServer(), tr);
    q.SetSQL("SELECT IMPRIME_FICHA FROM CAIXA WHERE COD_CAI = :COD_CAI AND COD_EMP = :COD_EMP");
    q.ParamByName("COD_CAI").SetAsInteger(d.sessao.CodCaixa);
    q.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(q, "CAIXA");
    // Eof is tested first, so a register without a row counts as switched off and Fields(0) is not
    // read.
    const bool imprime = !q.Eof() && q.Fields(0).AsString() == "S";
    q.Close();
    if (!imprime) {
        scope.Commit();
        return 0;
    }
    q.SetSQL("SELECT CODIGO_FICHA FROM PARAMETROS WHERE COD_EMP = :COD_EMP");
    q.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(q, "PARAMETROS");
    const std::string cv = q.Eof() ? "" : platform::util::Trim(q.Fields(0).AsString());
    q.Close();

    const std::string arquivo = Modelo(d, "/Report/FichaPedido.rpt");
    if (!platform::sys::FileExists(arquivo)) {
        scope.Commit();
        if (d.Aviso) d.Aviso("Arquivo FichaPedido.rpt não encontrado!", "", "");
        return 0;
    }

    q.SetSQL(ItensDaVenda(d.sessao.AgruparItens));
    q.ParamByName("COD_VEN").SetAsInteger(codVenda);
    q.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(q, "ITENS_VENDA");
    // The rows are copied out so that the query can be closed and the transaction committed before
    // the user is asked and the printing starts.
    std::vector<ItemFicha> itens;
    for (; !q.Eof(); q.Next()) {
        std::string descricao = q.FieldByName("PROD_DESCRICAO").AsString();
        if (descricao.empty()) descricao = q.FieldByName("NOME_PRO").AsString();
        itens.push_back({descricao, q.FieldByName("QUANT").AsCurrency()});
    }
    q.Close();
    scope.Commit();

    // Stays false, with no question asked, when PerguntaFichasSeparadas returns false or no
    // Pergunta is set.
    bool separadas = false;
    if (PerguntaFichasSeparadas(itens))
        separadas = d.Pergunta && d.Pergunta("Imprimir FICHAS Separadamente?", "Imprimir Fichas");
    const auto fichas = FichasDaVenda(itens, separadas);
    // Each ticket gets its own report and data set, so nothing carries over from the one before.
    // Each is also a document of its own for Imprime: with PDF output, a receipt and two tickets
    // make three files, the last ending in -3 if the count began at 0.
    for (const auto& ficha : fichas) {
        report::Report r = report::loadTemplate(arquivo);
        r.page.margins.left = d.config.FRXMargem;
        // Variables of our templates are values, not expressions: no quotes.
        r.setVariable("CV", cv);
        platform::db::MemDataSet ds;
        ds.AddFieldDef("PROD_DESCRICAO", platform::db::DataType::String, 80);
        ds.AddFieldDef("QUANT", platform::db::DataType::Currency);
        ds.AddFieldDef("ITEM", platform::db::DataType::Integer);
        ds.CreateDataSet();
        for (const LinhaFicha& l : ficha) {
            ds.Append();
            ds.FieldByName("PROD_DESCRICAO").SetAsString(l.PROD_DESCRICAO);
            ds.FieldByName("QUANT").SetAsCurrency(l.QUANT);
            ds.FieldByName("ITEM").SetAsInteger(l.ITEM);
            ds.Post();
        }
        ds.First();
        r.bindDataSet("FICHA", ds);
        Imprime(report::prepare(r));
    }
    return static_cast<int>(fichas.size());
}

}  // namespace pos
