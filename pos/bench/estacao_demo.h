#pragma once
// The demo station the point of sale's benchmarks run on: settings in a
// folder of its own, the data module connected to the test database as user
// 1 of company 1 at register 1 without a fiscal printer, and the demo sale
// and checkout rows written.
#include "pos/checkout/demo_fechamento.h"
#include "pos/core/dm.h"
#include "pos/sale/demo_venda.h"

#include <db/testing/temp_database.h>
#include <platform/sys/paths.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace pos::bench {

inline void PreparaEstacaoDemo(TDM& dm, const platform::sys::TempFolder& pasta, db::testing::TempDatabase& tdb) {
    std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
    dm.Pasta = pasta.Path();
    dm.config = CarregaConfiguracao(pasta.Path());
    dm.config.PastaPAF = pasta.Path() + "paf/";
    dm.Aviso = [](const std::string& t, const std::string&, const std::string&) {
        std::fprintf(stderr, "aviso: %s\n", t.c_str());
    };
    dm.Pergunta = [](const std::string&, const std::string&) { return false; };
    dm.Conecta(tdb.Settings());
    dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
    dm.sessao.NomeUsu = "ADM";
    dm.sessao.ModeloECF = 99;
    GravaDadosDemoVenda(tdb.Db());
    checkout::GravaDadosDemoFechamento(tdb.Db());
}

}  // namespace pos::bench
