// The payable and the receivable the back office's user posts by hand from
// the finance menu: each typed into its posting window, saved with the
// window's own key, and found in the database as typed once the program ends.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

// Posts one payable and one receivable through the back office's windows and proves that each of
// the two tables gained one row. The steps run in order and share the program in ret, the row
// counts taken in antes before anything is typed, and the due date in vence. The first step signs
// in and both posting steps use that session. The last step ends the program, looks each posting
// up by the document number typed for it and compares the counts with antes, so the typed numbers
// and the queries must change together.
const std::map<std::string, std::string> kAindaNaoLancamentos = {};

TEST_F(ShopDay, RetaguardaLancamentosAMao) {
    Station& st = *station_;
    Steps steps(kAindaNaoLancamentos, {&ret});
    // Thirty days from today, typed as bare digits into both windows. The final queries subtract
    // CURRENT_DATE and expect 30, so this offset and those two literals belong together.
    const auto vence = platform::sys::IncDay(platform::sys::Date(), 30);

    Rows antes;
    steps.Run("lançamentos: o que já há no banco, e entrar", [&] {
        // RDB$DATABASE is Firebird's one-row system table, so both counts come back in a single
        // row: column 0 the payables, column 1 the receivables.
        antes = Sql(st, "SELECT (SELECT COUNT(*) FROM CONTAS_PAGAR), (SELECT COUNT(*) FROM CONTAS_RECEBER) "
                        "FROM RDB$DATABASE");
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("lançamentos: uma conta a pagar digitada e gravada", [&] {
        ret->Click("Financeiro > Contas a Pagar > Lançamento");
        Espera(*ret, R"(\| TFrmContasPagar [^\n]*\[active\])", "the payables posting");
        // Opened from the menu it is already inserting: the sequence is offered.
        Espera(*ret, "EdtSeq: 1", "the first sequence");
        Digita(*ret, "EdtVenc", Digitos(platform::sys::DateToStr(vence)));
        // The supplier looked up with F2 by its name and chosen from the grid.
        ret->Click("EdtCodFor");
        ret->Keys("{F2}");
        Espera(*ret, R"(\| TFrmConsFor [^\n]*\[active\])", "the supplier look-up");
        // The look-up opens on its search kind: a letter picks another.
        Espera(*ret, R"(TComboBox ComboCons: [^\n]*\[focus\])", "the search kind focused");
        ret->Keys("N");
        Espera(*ret, "ComboCons: NOME", "the search by name");
        Digita(*ret, "EdtCons", "CEREAL");
        ret->Click("BtnOk");
        Espera(*ret, R"(DBGrid \[0\*?\]: 1 \| CEREALISTA SÃO JORGE LTDA)", "the supplier found");
        ret->Shot("lancamentos-01-fornecedor");
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsFor )", "the supplier look-up");
        // The \b keeps a code such as 12 from passing for supplier 1, the code the last step
        // expects in COD_FOR.
        Espera(*ret, R"(EdtCodFor: 1\b)", "the chosen supplier's code");
        Espera(*ret, "EdtNomeFor: CEREALISTA SÃO JORGE LTDA", "the supplier's name");
        Digita(*ret, "EdtCodClassif", "1{Tab}");
        Espera(*ret, "EdtNomeClassif: FORNECEDORES", "the classification's name");
        Digita(*ret, "EdtNumDoc", "NF CENARIO 77");
        Digita(*ret, "EdtValor", "345,67{Tab}");
        ret->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*ret));
        // The search leaves off the first letter so that "Erro" and "erro" are both caught.
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "the payable saved:\n" + m);
        Espera(*ret, R"(cod_cpt: \d+)", "the payable's code");
        ret->Shot("lancamentos-01-pagar");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmContasPagar )", "the payables posting");
    });
    steps.Run("lançamentos: uma conta a receber digitada e gravada", [&] {
        const std::string m = LancaContaAReceber(*ret, "CARNE CENARIO", "123,45", Digitos(platform::sys::DateToStr(vence)),
                                                 "VENDAS A PRAZO", "CARTEIRA");
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos,
               "the receivable saved:\n" + m);
        Espera(*ret, R"(cod_ctr: \d+)", "the receivable's code");
        ret->Shot("lancamentos-02-receber");
        SaiDoLancamentoAReceber(*ret);
    });
    steps.Run("lançamentos: no banco como digitados", [&] {
        // The program ends before the tables are read. The reset leaves ret null, so the last line
        // of the test has nothing more to stop.
        Expect(ret->Stop(), "the back office ended");
        ret.reset();
        const Rows p = Sql(st, "SELECT COD_FOR, VALOR_CTP, DTVENCTO_CTP - CURRENT_DATE, COD_CLASSIFICACAO, DTPAGTO_CTP "
                               "FROM CONTAS_PAGAR WHERE NUM_DOC_CTP = 'NF CENARIO 77'");
        Expect(p.size() == 1, "one payable posted");
        // An empty DTPAGTO_CTP is a payable without a payment date, hence still open. In Firebird
        // a date less a date is a number of days.
        Expect(p[0][0] == "1" && Db(p[0][1]) == 345.67 && p[0][2] == "30" && p[0][3] == "1" && p[0][4].empty(),
               "the payable as typed, open: " + Junta(p[0]));
        const Rows r = Sql(st, "SELECT COD_CLI, VALOR_CTR, VENCTO_CTR - CURRENT_DATE, CODIGO_CLASSIFICACAO, COD_COB, DTPAGTO_CTR "
                               "FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'CARNE CENARIO'");
        Expect(r.size() == 1, "one receivable posted");
        Expect(r[0][0] == "3" && Db(r[0][1]) == 123.45 && r[0][2] == "30" && r[0][3] == "2" && r[0][4] == "1" &&
                   r[0][5].empty(),
               "the receivable as typed, open: " + Junta(r[0]));
        const Rows depois = Sql(st, "SELECT (SELECT COUNT(*) FROM CONTAS_PAGAR), (SELECT COUNT(*) FROM CONTAS_RECEBER) "
                                    "FROM RDB$DATABASE");
        Expect(std::stoi(depois[0][0]) == std::stoi(antes[0][0]) + 1 &&
                   std::stoi(depois[0][1]) == std::stoi(antes[0][1]) + 1,
               "nothing else written");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
