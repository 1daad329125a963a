// The payables look-up and the stock report as the back office's user opens
// them from the menu: the look-up over a wide period lists the open payables
// and totals them as the database does; the stock report's filter page
// previews the demo's stock.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoConsultas = {};

// "1234,50" as the look-up shows it: "1.234,50".
std::string ComMilhar(std::string v) {
    for (auto i = static_cast<int>(v.find(',')) - 3; i > (v[0] == '-' ? 1 : 0); i -= 3) v.insert(i, ".");
    return v;
}

TEST_F(ShopDay, RetaguardaConsultaPagarERelatorioEstoque) {
    Station& st = *station_;
    Steps steps(kAindaNaoConsultas, {&ret});

    // What the look-up must total, read while no program holds the database.
    Rows t;
    steps.Run("consultas: as contas em aberto no banco, e entrar", [&] {
        t = Sql(st, "SELECT COUNT(*), SUM(C.VALOR_CTP) FROM CONTAS_PAGAR C INNER JOIN FORNECEDOR F "
                    "ON (F.COD_FOR = C.COD_FOR) WHERE C.DTPAGTO_CTP IS NULL AND C.DTVENCTO_CTP "
                    "BETWEEN '2000-01-01' AND '2099-12-31'");
        Expect(t.size() == 1 && t[0][0] != "0", "the demo has open payables");
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("consultas: contas a pagar em aberto e o seu total", [&] {
        ret->Click("Consultas > Movimento > Contas a Pagar");
        Espera(*ret, R"(\| TFrmConsPagar [^\n]*\[active\])", "the payables look-up");
        Digita(*ret, "EdtDataIni", "01012000");
        Espera(*ret, "EdtDataIni: 01/01/2000", "the first date");
        Digita(*ret, "EdtDataFin", "31122099");
        Espera(*ret, "EdtDataFin: 31/12/2099", "the last date");
        ret->Click("BtnOk");
        Espera(*ret, "LTotal: " + Re(ComMilhar(Valor(Db(t[0][1])))), "the look-up's total as the database sums it");
        Espera(*ret, R"(DBGrid1 \[0\*?\]: \d+ \| )", "the first payable in the grid");
        ret->Shot("consultas-01-pagar");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmConsPagar)", "the payables look-up");
    });
    steps.Run("consultas: o relatório de estoque na visualização", [&] {
        ret->Click("Relatórios > Movimento > Estoque > Estoque");
        Espera(*ret, R"(\| TFrmRelEstoque [^\n]*\[active\])", "the stock report's filter page");
        ret->Shot("consultas-02-filtro-estoque");
        ret->Click("BtnVis");
        const std::string m =
            Junta(Mensagens(*ret, R"(\| [^\n]*PreviewForm[^\n]*\[active\])", "the stock report's preview"));
        Expect(m.find("não encontrado") == std::string::npos && m.find("rro") == std::string::npos,
               "the report previewed:\n" + m);
        ret->Shot("consultas-03-estoque");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
