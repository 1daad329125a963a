/*
 * Hands out the next invoice number of a company by combining a stored counter with the highest
 * number found in NOTA_FISCAL. The counter row is written first, then both sources are read, and
 * the result is stored back. Everything runs in the caller's transaction and nothing is committed
 * here.
 */
#include "nfeprogram/numeracao_nfe.h"

#include <common/data_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

namespace nfeprogram {

namespace db = platform::db;

int ProximoNumeroNFe(db::Transaction& tr, int codEmp) {
    std::mt19937 sorteio{std::random_device{}()};
    for (int tentativa = 0;; ++tentativa) {
        try {
            // Taking the number moves the company's counter under the row's
            // lock: a second station waits for this commit and then sees it.
            db::Query lock(tr.Owner(), tr);
            // The row is created when missing; otherwise ULTIMO is rewritten with its own value,
            // so this statement changes no number. It must come before the reads below, or two
            // stations could compute from the same state.
            lock.SetSQL("UPDATE OR INSERT INTO NUMERACAO_NFE (COD_EMP, MODELO, SERIE, ULTIMO) VALUES (:E, '55', '1', "
                        "(SELECT COALESCE(MAX(ULTIMO), 0) FROM NUMERACAO_NFE WHERE COD_EMP = :E2 AND MODELO = '55' "
                        "AND SERIE = '1')) MATCHING (COD_EMP, MODELO, SERIE)");
            lock.ParamByName("E").SetAsInteger(codEmp);
            lock.ParamByName("E2").SetAsInteger(codEmp);
            lock.ExecSQL();
            const std::int64_t gravado =
                db::QueryInt(tr, "SELECT ULTIMO FROM NUMERACAO_NFE WHERE COD_EMP = :E AND MODELO = '55' AND SERIE = '1'",
                             {{"E", codEmp}});
            const std::int64_t maior = db::QueryInt(
                tr,
                "SELECT MAX(NUMERO_NOTA_NF) FROM NOTA_FISCAL WHERE COD_EMP = :E AND CODIFICACAO_FISCAL = '55' AND "
                "SERIE_NOTA = '1'",
                {{"E", codEmp}});
            // The larger source wins: a counter of 120 with a highest stored note of 123 gives
            // 124.
            const int proximo = static_cast<int>(std::max(gravado, maior) + 1);
            db::Query grava(tr.Owner(), tr);
            grava.SetSQL("UPDATE NUMERACAO_NFE SET ULTIMO = :N WHERE COD_EMP = :E AND MODELO = '55' AND SERIE = '1'");
            grava.ParamByName("N").SetAsInteger(proximo);
            grava.ParamByName("E").SetAsInteger(codEmp);
            grava.ExecSQL();
            return proximo;
        } catch (const std::exception& e) {
            // Another station holds the counter: wait for its commit and take it again.
            if (!common::ErroDeChaveDuplicada(e) || tentativa >= 60) throw;
            // Waits 10 to 49 ms, random so that stations drift apart. The 61st failure in a row,
            // or an error of another kind, goes to the caller.
            std::this_thread::sleep_for(std::chrono::milliseconds(10 + sorteio() % 40));
        }
    }
}

}  // namespace nfeprogram
