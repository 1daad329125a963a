/*
 * Builds a test station on demo data, with the sale screen's dialogs replaced by callbacks that
 * record each call and answer from fixture fields. SetUp prepares the database, the session and
 * the fiscal procedures; a test then calls Abre to create the screen. The open sale lives in the
 * shared Venda() state, not in the screen, so it is reset around each test.
 */
#pragma once
// A demo station without a fiscal printer and its sale screen (no window):
// the dialogs answer what the test sets and record that they were asked.
#include <gtest/gtest.h>

#include "pos/sale/demo_venda.h"
#include "pos/sale/vendas_caixa.h"
#include "pos/tests/station.h"

#include <memory>
#include <string>
#include <vector>

namespace pos::testing {

class VendaTeste : public Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        GravaDadosDemoVenda(tdb.Db());
        Venda() = EstadoVenda{};
        dm.sessao.ModeloECF = 99;
        dm.Pergunta = [this](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            return respostaSim;
        };
        fiscal = std::make_unique<TProcedimentosFiscais>(dm, ecf, nfce);
    }
    void TearDown() override { Venda() = EstadoVenda{}; }

    // The screen as shown by the main form.
    void Abre() {
        // A second call replaces the screen but keeps Venda() and the recorded calls, so counts
        // carry on.
        tela = std::make_unique<TVendasCaixa>(dm, ecf, *fiscal);
        tela->Mensagem = [this](const std::string& m) { mensagens.push_back(m); };
        tela->QuantidadePreco = [this](TVendasCaixa::TipoPQ t, Currency& q, Currency&) {
            pedidos.push_back(t);
            // Zero leaves the quantity as passed in; the price is never changed.
            if (quantidadeNoFormulario > Currency()) q = quantidadeNoFormulario;
            return true;
        };
        tela->Balanca = [this] {
            ++balancaLida;
            // The second field flags a failed reading: 0,850 succeeds, the default zero fails.
            return LeituraBalanca{peso, peso <= Currency()};
        };
        tela->LiberaVenda = [this](int tag) {
            liberacoes.push_back(tag);
            // Release is always refused.
            return false;
        };
        tela->ProdutoNaoCadastrado = [this](const std::string& codigo) {
            ++naoCadastrado;
            codigoNaoCadastrado = codigo;
        };
        // Runs last, so that messages raised during start-up are recorded.
        tela->Inicia();
    }
    // Counts cancelled items too.
    int Itens() { return std::stoi(Um("SELECT COUNT(*) FROM ITENS_VENDA")); }
    std::string Avisos() {
        std::string r;
        for (const auto& m : mensagens) r += m + "\n";
        for (const auto& m : avisos) r += m + "\n";
        return r;
    }
    static Currency C(const char* s) { return Currency::FromString(s); }

    devices::ecf::TOrviECF ecfComponente;
    // Takes ecfComponente, which must stay declared above it.
    TFiscalECF ecf{dm, ecfComponente};
    fiscal::nfe::TOrviNFe nfce;
    std::unique_ptr<TProcedimentosFiscais> fiscal;
    std::unique_ptr<TVendasCaixa> tela;
    std::vector<std::string> mensagens, perguntas;
    std::vector<TVendasCaixa::TipoPQ> pedidos;
    std::vector<int> liberacoes;
    Currency peso, quantidadeNoFormulario;
    int balancaLida = 0, naoCadastrado = 0;
    std::string codigoNaoCadastrado;
    bool respostaSim = true;
};

}  // namespace pos::testing
