// What the invoice and other-movement forms read and write through their
// services, on a database made from db/: the code fields' look-ups, a
// stored note read back as saved, the invoice lookup, and an exit
// line typed: its refusals, its CFOP by the product's group and a database
// failure turned into the form's refusal with nothing written.
#include <backoffice/purchases/nota_cadastro.h>
#include <backoffice/purchases/outros_movimentos.h>

#include "compras_fixture.h"

#include <common/register_forms.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

namespace bp = backoffice::purchases;
using platform::sys::Currency;

// Calls the services directly, without forms, on a database holding the records that the code
// fields, invoices and other movements refer to. The access check is replaced too, so a test can
// take away one right.
class ServicosFormularios : public ::testing::Test {
protected:
    void SetUp() override {
        // The two parts are joined, as in "M019" and "I", and compared with negado. The check
        // reads negado on every call, so a test may change it between two calls.
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) {
            return negado.empty() || negado != std::string(f) + std::string(t);
        });
        b.Cadastros();
        // The spaces around the name are deliberate: the tests expect it back without them.
        b.Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ESTRES_CLI) VALUES (1, ' CLIENTE SP ', 'J', "
              "'33.000.167/0001-01', 'SP')");
        b.Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA) VALUES (1, 'TRANSPORTES RAPIDO')");
        b.Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
              "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (1, 'A VISTA', 0, 0, 0, 'N', 0, 1)");
        // These codes go in before type 2, which names them.
        for (const char* c : {"5403", "6102", "6403"})
            b.Sql(std::string("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (") + c + ", 'CFOP " + c +
                  "', 'S')");
        // Type 2 has four CFOPs, one per case: taxed or substitution, inside or outside the state.
        // The line test tells which was picked by the code written.
        b.Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CFOP_ESTADO_TRIBUTADO, CFOP_ESTADO_SUBSTITUICAO, "
              "CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, TIPO_PRECO, CODIGO_LOCAL_ESTOQUE, CONTROLA_ESTOQUE, "
              "ATUALIZA_CUSTO_ENTRADAS) VALUES (2, 'BRINDE', 'S', 5102, 5403, 6102, 6403, 'V', 1, 'S', 'N')");
        // Both flags are 'N', so this CFOP shows no ICMS and no PIS/COFINS, and its name is padded
        // to show the trimming.
        b.Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, CALCULA_PIS_COFINS) VALUES (5929, ' CUPOM ', 'N', "
              "'N')");
        // Its ICMS group changes with the destination: 92, substitution, inside the state and 91,
        // taxed, outside it.
        b.Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, ATIVO_PRO, ICMS_CF_EST, ICMS_CF_FORA) "
              "VALUES (9003, 'PRODUTO PARADO', '7891000300107', 'N', 92, 91)");
        // The stock of product 9001 in company 1 is split over two locations, 4 + 1.5, so the
        // expected 5,5 is a sum.
        for (auto [local, qtd] : {std::pair{1, "4"}, std::pair{2, "1.5"}})
            b.Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (9001, 1, " +
                  std::to_string(local) + ", " + qtd + ")");
        // Another company's stock, large enough to show at once if it were added to company 1.
        b.Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (9001, 2, 1, 100)");
    }

    // The check captured this fixture, so it is withdrawn before the fixture goes away.
    void TearDown() override { common::DefineVerificaAcesso({}); }

    std::string negado;  // the one right refused ("M019I"), none when empty
    db::testing::TempDatabase tdb;
    bp::testing::ComprasBanco b{tdb};
};

TEST_F(ServicosFormularios, CodigosDosCampos) {
    auto& db = tdb.Db();
    using Nome = std::optional<std::string>;
    // Each lookup is brought down to an optional text, so one comparison serves services with
    // different return types. Nothing found is nullopt, apart from the stock and state lookups,
    // which give 0 and an empty text.
    struct Caso {
        const char* campo;
        std::function<Nome()> busca;
        Nome esperado;
    } casos[] = {
        {"cliente", [&] { return bp::NomeCliente(db, 1); }, "CLIENTE SP"},
        {"cliente ausente", [&] { return bp::NomeCliente(db, 99); }, std::nullopt},
        {"fornecedor", [&] { return bp::NomeFornecedor(db, 902); }, "ATACADO DO SUL SA"},
        {"transportadora", [&] { return bp::NomeTransportadora(db, 1); }, "TRANSPORTES RAPIDO"},
        {"tipo de venda", [&] { return bp::NomeTipoVenda(db, 1); }, "A VISTA"},
        {"tipo de entrada", [&] { return bp::NomeTipoES(db, 1, "E"); }, "COMPRA"},
        {"tipo de entrada como saída", [&] { return bp::NomeTipoES(db, 1, "S"); }, std::nullopt},
        {"tipo de saída", [&] { return bp::NomeTipoES(db, 2, "S"); }, "BRINDE"},
        {"modelo", [&] { return Nome(bp::ModeloDocumento(db, " 55 ")->nome); }, "NOTA FISCAL ELETRONICA"},
        {"modelo ausente", [&] { return bp::ModeloDocumento(db, "99") ? Nome("?") : std::nullopt; }, std::nullopt},
        {"fornecedor por código", [&] { return Nome(bp::FornecedorDaEntrada(db, "901")->nome); },
         "110.042.490.114 - DISTRIBUIDORA MODELO LTDA"},
        {"fornecedor por CNPJ", [&] { return Nome(bp::FornecedorDaEntrada(db, "33000167000101")->codigo); }, "902"},
        {"CNPJ ausente", [&] { return bp::FornecedorDaEntrada(db, "11111111000191") ? Nome("?") : std::nullopt; },
         std::nullopt},
        {"grupo", [&] { return Nome(bp::LeGrupoIcms(db, 92)->nome + "/" + bp::LeGrupoIcms(db, 92)->tipo); },
         "SUBSTITUICAO/ST"},
        {"grupo ausente", [&] { return bp::LeGrupoIcms(db, 1) ? Nome("?") : std::nullopt; }, std::nullopt},
        {"CFOP sem ICMS nem PIS", [&] {
             // The flags are spelled out after the name, so one text checks all three. CFOP 5929
             // gives both suffixes.
             const auto c = bp::LeCfop(db, 5929);
             return Nome(c->nome + (c->semIcms ? "/sem ICMS" : "") + (c->semPisCofins ? "/sem PIS" : ""));
         }, "CUPOM/sem ICMS/sem PIS"},
        {"CFOP com ICMS", [&] {
             // The same text for a CFOP that has neither flag, so only its name is left.
             const auto c = bp::LeCfop(db, 1102);
             return Nome(c->nome + (c->semIcms ? "/sem ICMS" : "") + (c->semPisCofins ? "/sem PIS" : ""));
         }, "CFOP 1102"},
        {"estoque da empresa", [&] { return Nome(bp::EstoqueDoProduto(db, 9001, 1).ToString(',')); }, "5,5"},
        {"estoque sem linhas", [&] { return Nome(bp::EstoqueDoProduto(db, 9002, 1).ToString(',')); }, "0"},
        {"UF do cliente", [&] { return Nome(bp::UfDestinatario(db, false, 1)); }, "SP"},
        {"UF do fornecedor", [&] { return Nome(bp::UfDestinatario(db, true, 902)); }, "PR"},
        {"UF de ninguém", [&] { return Nome(bp::UfDestinatario(db, true, 5)); }, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(c.busca(), c.esperado) << c.campo;
    // A code that is not a number is the caller's error, told apart from one not found.
    EXPECT_ANY_THROW(bp::FornecedorDaEntrada(db, ""));
    // Leading digits are not enough: the whole text must be a number.
    EXPECT_ANY_THROW(bp::FornecedorDaEntrada(db, "12a"));
}

// An invoice header of other exits to customer 1, sale type 1, model 55 series 1.
bp::CabecalhoNota NotaDeSaida() {
    // The carrier code is left unset, as the test without a carrier needs, and the supplier flag
    // keeps its default, so codCliFor is read as a customer code.
    bp::CabecalhoNota n;
    n.codEmp = 1;
    n.tipo = bp::NotaOutrasSaidas;
    n.codCliFor = "1";
    n.codTpv = "1";
    n.tipoCliente = "C";
    n.modelo = "55";
    n.serie = "1";
    n.emissao = n.saida = platform::sys::EncodeDate(2026, 3, 5);
    return n;
}

// The carrier may be left out (the column is optional); a refused code names
// the field it came from.
TEST_F(ServicosFormularios, NotaSemTransportadoraGravadaERecusaNomeiaOCampo) {
    const bp::CabecalhoNota n = NotaDeSaida();
    // Counted beforehand, so the last check does not depend on how many invoices the base records
    // bring.
    const auto antes = b.Conta("SELECT COUNT(*) FROM NOTA_FISCAL");
    const bp::NumeroNota gravada = bp::GravaCabecalhoNota(tdb.Db(), n);
    // The missing carrier has to be stored as NULL and not as a zero or blank code.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_TRA IS NULL AND COD_NF = " +
                    std::to_string(gravada.codNf)), 1);
    // Each change spoils one field of a header that was just accepted, so the field named in the
    // message can only come from that change. The same codCliFor is reported as Cliente or
    // Fornecedor according to the supplier flag.
    const struct {
        std::function<void(bp::CabecalhoNota&)> muda;
        const char* campo;
    } casos[] = {
        {[](auto& c) { c.codCliFor = ""; }, "Cliente"},
        {[](auto& c) { c.fornecedor = true; c.codCliFor = "x"; }, "Fornecedor"},
        {[](auto& c) { c.codTpv = " "; }, "Tipo Venda"},
        {[](auto& c) { c.codTra = "1a"; }, "Transportadora"},
    };
    for (const auto& c : casos) {
        // A fresh copy for each case, so one spoiled field does not carry into the next.
        bp::CabecalhoNota m = n;
        c.muda(m);
        try {
            bp::GravaCabecalhoNota(tdb.Db(), m);
            // Reached only when nothing was thrown. It records the failure and lets the other
            // cases run.
            ADD_FAILURE() << c.campo;
        } catch (const bp::ErroNota& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Erro ao Gravar a Nota Fiscal\ncampo: ") + c.campo);
        }
    }
    // One more than before is the accepted invoice, so the four refused ones left no row.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM NOTA_FISCAL"), antes + 1);
}

TEST_F(ServicosFormularios, NotaLidaComoGravadaEConsulta) {
    b.Sql("UPDATE PARAMETROS SET CODIFICACAO_FISCAL = '55', SERIE_NF = '1', ESPECIE_NF = 'CAIXA', MARCA_NF = 'MV', "
          "TIPO_FRETE_NF = 2 WHERE COD_EMP = 1");
    const bp::PadroesNota p = bp::LePadroesNota(tdb.Db(), 1);
    EXPECT_EQ(p.modelo + "/" + p.serie + "/" + p.especie + "/" + p.marca + "/" + std::to_string(p.frete),
              "55/1/CAIXA/MV/2");
    // A company without parameters gets empty defaults and no error.
    EXPECT_EQ(bp::LePadroesNota(tdb.Db(), 99).modelo, "");

    bp::CabecalhoNota n = NotaDeSaida();
    n.codTra = "1";
    n.hora = platform::sys::EncodeTime(14, 30, 0, 0);
    n.freteConta = "3";
    n.quantidade = "2";
    n.especie = "CAIXA";
    n.pesoBruto = Currency(12);
    const bp::NumeroNota gravada = bp::GravaCabecalhoNota(tdb.Db(), n);
    const auto lida = bp::LeNotaFiscal(tdb.Db(), gravada.codNf);
    ASSERT_TRUE(lida);
    const bp::CabecalhoNota& l = lida->cabecalho;
    EXPECT_EQ(l.codNf, gravada.codNf);
    // The code identifies the row and the number is the invoice's own, so the two are checked
    // apart. The number comes back as text.
    EXPECT_EQ(lida->numeroNota, std::to_string(gravada.numero));
    EXPECT_EQ(l.tipo, bp::NotaOutrasSaidas);
    EXPECT_FALSE(l.fornecedor);
    // The names are not part of the header saved: reading the note looks them up by code, and the
    // customer's comes without its padding.
    EXPECT_EQ(l.codCliFor + "/" + lida->nomeCliFor, "1/CLIENTE SP");
    EXPECT_EQ(l.codTra + "/" + lida->nomeTra + "/" + l.codTpv + "/" + lida->nomeTpv, "1/TRANSPORTES RAPIDO/1/A VISTA");
    EXPECT_EQ(l.tipoCliente + "/" + l.modelo + "/" + l.serie + "/" + l.freteConta + "/" + l.quantidade + "/" + l.especie,
              "C/55/1/3/2/CAIXA");
    // The time is returned as text in hours and minutes.
    EXPECT_EQ(lida->hora, "14:30");
    EXPECT_EQ(l.emissao, n.emissao);
    EXPECT_EQ(l.pesoBruto, n.pesoBruto);
    // The next code has not been used yet, so an absent note gives an empty optional.
    EXPECT_FALSE(bp::LeNotaFiscal(tdb.Db(), gravada.codNf + 1));

    // The lookup: by code, or by period; another company's notes stay out.
    b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, DATA_EMISSAO_NF, COD_CLI, CANCELADA_NF, "
          "VALOR_TOTAL_NF) VALUES (900, 2, 77, '2026-03-05', 1, 'N', 10)");
    b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, DATA_EMISSAO_NF, COD_FOR, CANCELADA_NF, "
          "VALOR_TOTAL_NF) VALUES (901, 1, 78, '2026-03-04', 902, 'S', 20.5)");
    // Joins the rows into one text, code:name:cancelled, so their order is checked along with
    // their content. d1 and d2 are days of March 2026.
    auto lista = [&](std::optional<int> codigo, int d1, int d2) {
        std::string r;
        for (const auto& x :
             bp::ConsultaNotasFiscais(tdb.Db(), 1, codigo, platform::sys::EncodeDate(2026, 3, d1),
                                      platform::sys::EncodeDate(2026, 3, d2)))
            r += std::to_string(x.codNf) + ":" + x.nome + ":" + x.cancelada + ";";
        return r;
    };
    const std::string g = std::to_string(gravada.codNf);
    // The note of the 4th comes before the one of the 5th although its code was picked freely. A
    // cancelled note is listed too, and a supplier's name fills the same column as a customer's.
    EXPECT_EQ(lista(std::nullopt, 1, 31), "901:ATACADO DO SUL SA:S;" + g + ":CLIENTE SP:N;");
    // First and last day are the same, so both ends of the period are included.
    EXPECT_EQ(lista(std::nullopt, 5, 5), g + ":CLIENTE SP:N;");
    // With a code the period is ignored: nothing is dated on the 1st, and the note is still found.
    EXPECT_EQ(lista(901, 1, 1), "901:ATACADO DO SUL SA:S;");
    // Note 900 belongs to company 2, so asking for it by its code does not bring it out either.
    EXPECT_EQ(lista(900, 1, 31), "");
}

TEST_F(ServicosFormularios, LinhaDeOutraSaidaDigitada) {
    b.Sql("UPDATE PARAMETROS SET SAIDAS_ESTOQUE_NEGATIVO = 'S' WHERE COD_EMP = 1");
    EXPECT_TRUE(bp::SaidasComEstoqueNegativo(tdb.Db(), 1));
    // A company without parameters does not allow exits below zero stock.
    EXPECT_FALSE(bp::SaidasComEstoqueNegativo(tdb.Db(), 99));
    // The movement that the typed lines belong to. Only the last case names another one, which
    // does not exist.
    b.Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
          "VALUES (1, '2026-03-01', 2, 1, 1, 0, 0)");
    // The same type is read twice. The last argument chooses between its CFOPs inside and outside
    // the state.
    const auto tipoDentro = bp::LeTipoOutro(tdb.Db(), bp::OrigemNota::OutraSaida, 2, true);
    const auto tipoFora = bp::LeTipoOutro(tdb.Db(), bp::OrigemNota::OutraSaida, 2, false);
    ASSERT_TRUE(tipoDentro && tipoFora);
    // Only the substitution CFOP is cleared. The line tried with this type is a taxed one, so its
    // refusal shows that a type must have both.
    bp::TipoOutro semCfop = *tipoDentro;
    semCfop.cfopSubstituicao = 0;
    // Each refused case spoils one thing in a line that is otherwise accepted. tipo points at the
    // types read above, which stay alive for the whole loop.
    struct Caso {
        const char* caso;
        int codOutra, codPro, codGrp;
        const char* cst;
        int quant, valor;
        const bp::TipoOutro* tipo;
        bool dentro;
        const char* resultado;  // the message, or the CFOP written
    } casos[] = {
        {"sem grupo", 1, 9001, 0, "000", 1, 5, &*tipoDentro, true, "Grupo de ICMS Inválido"},
        {"sem CST", 1, 9001, 91, " ", 1, 5, &*tipoDentro, true, "CST Inválido"},
        {"sem quantidade", 1, 9001, 91, "000", 0, 5, &*tipoDentro, true, "Digite a quantidade"},
        {"sem valor", 1, 9001, 91, "000", 1, 0, &*tipoDentro, true, "Digite o valor"},
        {"tipo sem CFOP", 1, 9001, 91, "000", 1, 5, &semCfop, true,
         "CFOP Inválido, verifique o cadastro do tipo de Outras Saídas"},
        {"tributado no estado", 1, 9001, 91, "000", 1, 5, &*tipoDentro, true, "5102"},
        {"substituição no estado", 1, 9002, 92, "060", 1, 5, &*tipoDentro, true, "5403"},
        {"substituição só dentro", 1, 9003, 91, "000", 1, 5, &*tipoFora, false, "6102"},  // ICMS_CF_FORA: taxed
        {"movimento inexistente", 999, 9001, 91, "000", 1, 5, &*tipoDentro, true, "Erro ao Gravar o Item"},
    };
    // Counts the accepted lines. The table must hold the same number after each case, so a refused
    // line, or one the database rejects, leaves nothing behind.
    int gravadas = 0;
    for (const auto& c : casos) {
        bp::LinhaOutraSaida l;
        l.codOutra = c.codOutra;
        l.codPro = c.codPro;
        l.codEmp = 1;
        l.local = 1;
        l.codGrp = c.codGrp;
        l.cst = c.cst;
        l.quant = Currency(c.quant);
        l.valor = Currency(c.valor);
        std::string r;
        try {
            // The flag must agree with the one the type was read with, since the type already
            // carries the CFOPs for that side. The call returns the line's order number, which
            // finds the row again.
            const int ordem = bp::IncluiLinhaOutraSaida(tdb.Db(), l, *c.tipo, c.dentro);
            ++gravadas;
            r = b.Um("SELECT CFOP FROM ITENS_OUTRAS_SAIDAS WHERE COD_OUTRA = 1 AND ORDEM = " + std::to_string(ordem));
        } catch (const bp::ErroNota& e) {
            // The message takes the place of the CFOP, so accepted and refused cases share one
            // expected column.
            r = e.what();
        }
        EXPECT_EQ(r, c.resultado) << c.caso;
        EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_OUTRAS_SAIDAS"), gravadas) << c.caso;
    }
}

// The header writes and deletes ask their rights themselves: refused without
// them, nothing written; with them the same call goes through.
TEST_F(ServicosFormularios, CabecalhosPedemOsDireitos) {
    // Invoice 500 and exit 7 are there to be changed and deleted below. They also make the counts
    // before the first writes 1 and not 0.
    b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_CLI) VALUES (500, 1, 5, 1)");
    b.Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
          "VALUES (7, '2026-03-01', 2, 1, 1, 0, 0)");
    bp::CabecalhoNota n;
    n.codEmp = 1;
    n.codCliFor = n.codTra = n.codTpv = "1";
    n.modelo = "55";
    n.emissao = n.saida = platform::sys::EncodeDate(2026, 3, 5);
    // Builds the header of another movement. Code 0 asks for a new one dated 1 March, while an
    // existing code gets 9 March, so the change can be seen in the stored date. An entry takes
    // supplier 901 and type 1, an exit customer 1 and type 2.
    auto outra = [](bp::OrigemNota o, int cod) {
        return bp::CabecalhoOutro{o, cod, 1, platform::sys::EncodeDate(2026, 3, cod ? 9 : 1),
                                  o == bp::OrigemNota::OutraEntrada ? "901" : "1",
                                  o == bp::OrigemNota::OutraEntrada ? "1" : "2"};
    };
    // The counts before and after belong to the case's own query. For the change to exit 7 the
    // query looks for the new date, so it goes from 0 to 1 without a new row.
    struct Caso {
        const char* direito;
        std::function<void()> escreve;
        const char* conta;
        int antes, depois;
    } casos[] = {
        {"M019I", [&] { bp::GravaCabecalhoNota(tdb.Db(), n); }, "SELECT COUNT(*) FROM NOTA_FISCAL", 1, 2},
        {"M019E", [&] { bp::ExcluiNotaFiscal(tdb.Db(), 500); }, "SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = 500",
         1, 0},
        {"M013I", [&] { bp::GravaCabecalhoOutro(tdb.Db(), outra(bp::OrigemNota::OutraSaida, 0)); },
         "SELECT COUNT(*) FROM OUTRAS_SAIDAS", 1, 2},
        {"M013A", [&] { bp::GravaCabecalhoOutro(tdb.Db(), outra(bp::OrigemNota::OutraSaida, 7)); },
         "SELECT COUNT(*) FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 7 AND DATA_OUTRA = '2026-03-09'", 0, 1},
        {"M014I", [&] { bp::GravaCabecalhoOutro(tdb.Db(), outra(bp::OrigemNota::OutraEntrada, 0)); },
         "SELECT COUNT(*) FROM OUTRAS_ENTRADAS", 0, 1},
        {"M013E", [&] { bp::ExcluiOutroMovimento(tdb.Db(), bp::OrigemNota::OutraSaida, 7); },
         "SELECT COUNT(*) FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 7", 1, 0},
    };
    // The cases share one database and run in order. The new exit is counted from 1 to 2 while
    // exit 7 still exists, and exit 7 is changed before the last case deletes it.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direito);
        // Takes away just this right. A service that asked for a different one would go through
        // and fail the case.
        negado = c.direito;
        try {
            c.escreve();
            ADD_FAILURE() << "written without the right";
        } catch (const bp::ErroNota& e) {
            EXPECT_STREQ(e.what(), "Você não tem permissão para efetuar esta operação.");
        }
        // Counted between the two calls, so a refusal that came after the write would be noticed.
        EXPECT_EQ(b.Conta(c.conta), c.antes);
        // With the right given back, the very same call must succeed, which shows that the refusal
        // was due to the right and not to the data.
        negado.clear();
        c.escreve();
        EXPECT_EQ(b.Conta(c.conta), c.depois);
    }
}

}  // namespace
