/*
 * Fills a database with customers and receivables in bulk for the lookup benchmarks. It first
 * writes the class and the agreement, both with code 1, since the customers name them, then each
 * customer followed by his two instalments. The codes are fixed, so the tables must not already
 * hold them.
 */
#pragma once
// The customers of the lookup's benchmarks: `total` customers of eight first
// names, each with two instalments (one paid), due around today.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::sales::bench {

inline void PreencheClientes(platform::db::Database& db, int total) {
    platform::db::Query q(db);
    q.SetSQL("INSERT INTO CLASSIF_CLIENTE (COD_CLA, NOME_CLA) VALUES (1, 'VAREJO')");
    q.ExecSQL();
    q.SetSQL("INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (1, 'PARTICULAR')");
    q.ExecSQL();
    platform::db::Query c(db), r(db);
    c.SetSQL("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, COD_CLA, COD_CON, ATIVO_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI) "
             "VALUES (:C, :N, 1, 1, 'S', 'N', 'PR')");
    r.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
             "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR) VALUES (:K, :S, 1, CURRENT_DATE - 60, :C, "
             ":V, 10, 1, :S, 1, :P)");
    static const char* nomes[] = {"ANA", "BRUNO", "CARLA", "DANIEL", "ELISA", "FABIO", "GISELE", "HUGO"};
    for (int i = 1; i <= total; ++i) {
        c.ParamByName("C").SetAsInteger(i);
        // With a total of 1000, customer 1 is BRUNO CLIENTE 919 and customer 2 is CARLA CLIENTE
        // 838, so names do not follow the order of the codes.
        c.ParamByName("N").SetAsString(std::string(nomes[i % 8]) + " CLIENTE " + std::to_string(i * 7919 % total));
        c.ExecSQL();
        for (int s = 1; s <= 2; ++s) {
            r.ParamByName("K").SetAsInteger(i);
            r.ParamByName("S").SetAsInteger(s);
            r.ParamByName("C").SetAsInteger(i);
            // Due from 49 days ago (i % 60 is 59) to 10 days ahead (0).
            r.ParamByName("V").SetValue(platform::db::Value::Date(platform::sys::Date() - (i % 60 - 10)));
            if (s == 1) r.ParamByName("P").SetValue(platform::db::Value::Date(platform::sys::Date()));
            else r.ParamByName("P").SetValue(platform::db::Value::Null());
            r.ExecSQL();
        }
    }
    // A single commit after the loop covers all the rows.
    db.DefaultTransaction().Commit();
}

}  // namespace backoffice::sales::bench
