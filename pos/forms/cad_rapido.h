#pragma once
// The customer-and-limit chooser TfrmLimite ("Controle de Cliente e Limite",
// SelecionaClienteLimite; F12 of the table screen) and the quick customer
// register TfrmEditaCliente ("Novo Cliente", F2 new / F7 change from the
// chooser), over pos/mesas' TServicoCadRapido and GravaClienteRapido.
#include "pos/mesas/cad_rapido.h"

#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace pos {

struct SelecionaClienteLimiteRet {
    int Cliente = 0;
    mesas::Currency Valor;
    mesas::TDateTime PrevSaida = 0;  // hotel mode: the availability window's
    int CodReserva = 0;              // hotel mode: the reservation chosen there
    bool Confirmado = false;
};

class TfrmLimite;

class TfrmEditaCliente : public common::TForm {
public:
    // Tag 0 a new customer (the company's place proposed), 1 a change of `Linha`.
    TfrmEditaCliente(platform::ui::Component* owner, mesas::TServicoMesas& mesas, mesas::TServicoCadRapido& cad);

    mesas::TServicoCadRapido::LinhaCliente Linha;
    int CodigoGravado = 0;
    common::TEdit *edtNome, *dbedtCNPJ_CLI, *edtDoc, *edtEndereco, *edtNumero, *edtBairro, *edtTelefone, *edtCelular;
    platform::ui::MaskEdit *edtNasc2, *edtCep;
    platform::ui::ComboBox* cbMunicipio;
    platform::ui::Button *btnConfirmar, *btnCancelar;

    void FormShow();
    bool dbedtCNPJ_CLIExit();
    bool edtNasc2Exit();
    void btnConfirmarClick();
    void btnCancelarClick();
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    bool ValidaDocumentoCliente(const std::string& texto);
    mesas::TServicoMesas& m_;
    mesas::TServicoCadRapido& cad_;
    mesas::TServicoCadRapido::Empresa empresa_;
    std::vector<std::pair<int, std::string>> municipios_;
};

class TfrmLimite : public common::TForm {
public:
    TfrmLimite(platform::ui::Component* owner, mesas::TServicoMesas& mesas, bool hotel);

    common::TEdit *edtLozaliza, *edtValor;
    platform::ui::Label* lblValor;
    platform::ui::StringGrid* QClientes;
    platform::ui::Button *btnNovo, *btnAlterar, *btnConfirmar, *btnCancelar;
    // The rate handed over by a reservation taken up at check-in (used once).
    mesas::Currency DiariaReservada;

    void FormShow();
    void Reset();
    void Localiza();
    void btnNovoClick();
    void btnAlterarClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    // The customer of the current row (0 when none).
    int ClienteAtual() const;
    // Lets tests answer the quick register.
    std::function<void(TfrmEditaCliente&)> ConfiguraCadastro;

private:
    void Mostra(int posicionaEm = 0);
    void Edita(int tag);
    mesas::TServicoMesas& m_;
    mesas::TServicoCadRapido cad_;
    bool hotel_;
    std::vector<mesas::TServicoCadRapido::LinhaCliente> clientes_;
};

// The customer of an account being opened or changed with its limit (its
// daily rate in hotel mode, where the room's availability is asked first).
SelecionaClienteLimiteRet SelecionaClienteLimite(mesas::TServicoMesas& mesas, mesas::Modo modo, const std::string& horaSai,
                                                 const std::string& numero, mesas::Currency valor,
                                                 mesas::Currency* diariaReservada = nullptr);

}  // namespace pos
