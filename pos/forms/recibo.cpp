#include "pos/cash/caixa.h"
#include "pos/core/dm.h"
#include "pos/forms/shells.h"

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/report/engine.h>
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
    "E.CEP_EMP, E.TEL_EMP, ";

// A template of the program folder: `nome` is "/Report/...", any letter case
// on disk as the report engine finds its templates.
std::string Modelo(const TDM& d, const std::string& nome) {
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

}  // namespace

bool TDMRelatorios::ImprimirCupom(int codVenda, int tag) {
    TDM& d = *dm;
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
    vendas.SetSQL(
        std::string("SELECT V.*, ") + kColunasEmpresa + "C.NOME_CLI, U.NOME_USU, "
        "CASE WHEN COALESCE(V.R04_CNPJ_CLIENTE, '000.000.000-00') <> '000.000.000-00' THEN 'V' "
        "WHEN V.COD_CLI = P.CLIENTE_PADRAO_VENDA THEN 'N' ELSE 'C' END AS CONSIMIDOR_IDENTIFICADO, "
        "(SELECT FIRST 1 VF.VALOR FROM VENDAS_FORMAS_PAGAMENTO VF JOIN FORMAS_PAGAMENTO F ON F.CODIGO = VF.COD_FORMA "
        "WHERE VF.COD_VENDA = V.COD_VEN AND F.TIPO = 'TR') AS TROCO "
        "FROM VENDAS V JOIN EMPRESA E ON E.COD_EMP = V.COD_EMP LEFT JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI "
        "LEFT JOIN USUARIO U ON U.COD_USU = V.COD_USU LEFT JOIN PARAMETROS P ON P.COD_EMP = V.COD_EMP "
        "WHERE V.COD_VEN = :COD_VEN AND V.COD_EMP = :COD_EMP");
    vendas.ParamByName("COD_VEN").SetAsInteger(codVenda);
    vendas.ParamByName("COD_EMP").SetAsInteger(emp);
    itens.SetSQL(
        "SELECT I.*, P.CODIGO_BARRA_PRO AS PROD_CODIGO_BARRAS, P.DESC_CUPOM AS PROD_DESCRICAO, "
        "P.UNIDADE_SAIDA_PRO AS PROD_UNIDADE FROM ITENS_VENDA I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
        "WHERE I.COD_VEN = :COD_VEN AND I.COD_EMP = :COD_EMP ORDER BY I.ORDEM");
    itens.ParamByName("COD_VEN").SetAsInteger(codVenda);
    itens.ParamByName("COD_EMP").SetAsInteger(emp);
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
    scope.Commit();
    if (tag == 0) ImprimeFicha(codVenda, 0);
    return true;
}

bool TDMRelatorios::ImprimirSemConsumo(int conta) {
    TDM& d = *dm;
    const int emp = d.sessao.CodEmp;
    const std::string arquivo = Modelo(d, "/Report/PDV_SemConsumo.rpt");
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
    itens.SetSQL(
        "SELECT I.*, P.CODIGO_BARRA_PRO AS PROD_CODIGO_BARRAS, "
        "TRIM(COALESCE(P.DESC_CUPOM, '') || ' ' || COALESCE(P.UNIDADE_SAIDA_PRO, '')) AS PROD_DESCRICAO, "
        "P.UNIDADE_SAIDA_PRO AS PROD_UNIDADE FROM ITENS_CONTA_CLIENTE I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
        "WHERE I.CODIGO = :CODIGO AND I.COD_EMP = :COD_EMP ORDER BY I.ORDEM");
    itens.ParamByName("CODIGO").SetAsInteger(conta);
    itens.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(contas, "CONTA_CLIENTE");
    d.ABRE_QUERY(itens, "ITENS_CONTA_CLIENTE");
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

void TDMRelatorios::Imprime(const report::PreparedReport& pronto) {
    ++documentos_;
    if (!SaidaPdf.empty()) {
        std::string arquivo = SaidaPdf;
        if (documentos_ > 1) {
            const std::size_t ponto = arquivo.rfind(".pdf");
            arquivo = arquivo.substr(0, ponto) + "-" + std::to_string(documentos_) + ".pdf";
        }
        report::exportPdf(pronto, arquivo);
        return;
    }
    report::PrintOptions opcoes;
    opcoes.printer = dm->config.FRXsImpressora;
    opcoes.showDialog = dm->config.FRXsSetup;
    report::print(pronto, opcoes);
}

int TDMRelatorios::ImprimeFicha(int codVenda, int tipo) {
    (void)tipo;
    TDM& d = *dm;
    const int emp = d.sessao.CodEmp;
    platform::db::Transaction& tr = d.IBTRServer();
    platform::db::TransactionScope scope(tr);
    platform::db::Query q(d.IBDatabaseServer(), tr);
    q.SetSQL("SELECT IMPRIME_FICHA FROM CAIXA WHERE COD_CAI = :COD_CAI AND COD_EMP = :COD_EMP");
    q.ParamByName("COD_CAI").SetAsInteger(d.sessao.CodCaixa);
    q.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(q, "CAIXA");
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

    q.SetSQL(
        "SELECT COALESCE(P.DESC_CUPOM, P.NOME_PRO), I.QUANT FROM ITENS_VENDA I LEFT JOIN PRODUTO P "
        "ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :COD_VEN AND I.COD_EMP = :COD_EMP ORDER BY I.ORDEM");
    q.ParamByName("COD_VEN").SetAsInteger(codVenda);
    q.ParamByName("COD_EMP").SetAsInteger(emp);
    d.ABRE_QUERY(q, "ITENS_VENDA");
    std::vector<ItemFicha> itens;
    for (; !q.Eof(); q.Next()) itens.push_back({q.Fields(0).AsString(), q.Fields(1).AsCurrency()});
    q.Close();
    scope.Commit();

    bool separadas = false;
    if (PerguntaFichasSeparadas(itens))
        separadas = d.Pergunta && d.Pergunta("Imprimir FICHAS Separadamente?", "Imprimir Fichas");
    const auto fichas = FichasDaVenda(itens, separadas);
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
