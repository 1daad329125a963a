#pragma once
// "Configurador Postos": the concentrator, tanks, nozzles and pumps of the
// company, one page each, every "Salvar" committed at once through Postos.
#include "backoffice/stations/contexto.h"
#include "backoffice/stations/postos.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>

#include <functional>

namespace backoffice::stations {

namespace ui = platform::ui;

class TfrmConfigPostos : public common::TForm {
public:
    TfrmConfigPostos(ui::Component* owner, ContextoEstacoes ctx);
    ~TfrmConfigPostos() override;

    // One page's buttons, list and state.
    struct Pagina {
        ui::Button *novo = nullptr, *salvar = nullptr, *cancelar = nullptr;
        ui::StringGrid* grade = nullptr;
        bool editando = false, inserindo = false;
        int linha = -1;  // the list row shown, -1 none
    };

    ui::PageControl* PageControl1;
    ui::TabSheet *TabConcentrador, *TabTanques, *TabBicos, *TabBombas;
    ui::RadioGroup *rgConcentrador, *rgTipoComunicacao, *rgTipoMedicao;
    common::TEdit *EdtPorta, *EdtIP, *EdtVelocidade;
    common::TEdit *EdtCodTanque, *EdtCodProduto, *EdtProduto, *EdtCapacidade, *EdtSaldoInicial;
    ui::Button* BtnBuscaProduto;
    common::TEdit *EdtCodBico, *EdtTanqueBico, *EdtFisico, *EdtCasaPreco, *EdtCasaVolume, *EdtCasaEncerrante;
    common::TEdit *EdtCodBomba, *EdtSerie, *EdtFabricante, *EdtModelo, *EdtLacre;
    common::TMaskEdit* EdtDataAplicacao;
    Pagina concentrador, tanques, bicos, bombas;

    void FormShow();
    void PageControl1Change();
    void Novo(Pagina& p);
    void Salvar(Pagina& p);
    void Cancelar(Pagina& p);
    void Seleciona(Pagina& p, int linha);
    // Typing in a page's field starts editing its row.
    void Editou(Pagina& p);
    void BtnBuscaProdutoClick();

private:
    void Carrega(Pagina& p);
    void Botoes(Pagina& p);
    ContextoEstacoes ctx_;
    Postos postos_;
    std::vector<Tanque> listaTanques_;
    std::vector<Bico> listaBicos_;
    std::vector<Bomba> listaBombas_;
    bool carregando_ = false;
};

}  // namespace backoffice::stations
