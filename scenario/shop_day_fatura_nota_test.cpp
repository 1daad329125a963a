// An invoice on three instalments typed in the real back office on a fresh
// demo station: its "Fatura" page shows the instalments adding up to the
// note, and "Excluir Tudo" takes them with their receivables; "Gerar" makes
// them again.

#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoFaturaNota = {};

TEST_F(ShopDay, RetaguardaFaturaDaNotaExcluidaEGeradaDeNovo) {
    Station& st = *station_;
    Steps steps(kAindaNaoFaturaNota, {&ret});
    const std::string barras = BarrasDaNota(st);
    const Rows antes = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER");

    steps.Run("fatura: nota em três parcelas", [&] {
        Expect(!barras.empty(), "the demo's product 2701");
        EntraNaRetaguarda(st, ret);
        DigitaNota(*ret, "2", "3", barras);
        Espera(*ret, R"(EdtDiferenca: 0,00)", "the instalments adding up to the note");
    });
    steps.Run("fatura: Excluir Tudo, Sim", [&] {
        ret->Click("BtnExcluirTudo");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Exclusão das Parcelas?"));
        Expect(m.find("Erro") == std::string::npos, "deleted:\n" + m);
        Espera(*ret, R"(EdtTotalParcelas: 0,00)", "no instalment left on the page");
    });
    steps.Run("fatura: Gerar de novo", [&] {
        ret->Click("BtnGerar");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "the billing made again:\n" + m);
        Espera(*ret, R"(EdtDiferenca: 0,00)", "the instalments again");
        ret->Stop();
        ret.reset();
        // The programs stopped, the database read: the note's three, once.
        const std::string doc = "NF " + Sql(st, "SELECT MAX(COD_NF) FROM NOTA_FISCAL").at(0).at(0);
        const std::string receber =
            Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D", {{"D", doc}}).at(0).at(0);
        Expect(receber == "3", "three receivables of " + doc + ": " + receber);
        const std::string todas = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER").at(0).at(0);
        Expect(!antes.empty() && std::stoi(todas) == std::stoi(antes[0][0]) + 3,
               "only the note's receivables added: " + todas + ", " + antes.at(0).at(0) + " before");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
