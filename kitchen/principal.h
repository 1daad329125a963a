#pragma once
// TfrmPrincipal, the order grid: the open lines of this screen's print
// location, ready (F5) and delivered (F6), a ticket and an alert for every
// new order, and the automatic delivery of old accounts.
#include "kitchen/pedidos.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/report/prepared.h>
#include <platform/ui/tray.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {
class DBGrid;
class DataSource;
class Image;
class Label;
class Memo;
class MenuItem;
class PopupMenu;
class Timer;
}  // namespace platform::ui

namespace kitchen {

class Tdm;
class LigacaoDetalhe;

// Milliseconds since the last keyboard or mouse input reached this program.
long long TempoSemUso();
// Writes the alert sound to the temporary folder and plays it; failures are ignored.
void PlayAudio(const std::string& recurso);
// How many alerts were played since the start (the sound itself cannot be heard in a test).
int AlertasTocados();

class TfrmPrincipal : public common::TForm {
public:
    TfrmPrincipal(platform::ui::Component* owner, Tdm& dm);
    ~TfrmPrincipal() override;

    platform::ui::Image* Image1;
    platform::ui::Label* lblTitulo;
    platform::ui::Image* Image3;
    platform::ui::DBGrid* dbgrdPedidos;
    platform::ui::Label* Label1;
    platform::ui::Memo* dbmmoOBSERVACAO;
    platform::ui::Label *Label2, *dbtxtHORA_PEDIDO, *Label3, *dbtxtHORA_PRONTO, *Label4, *dbtxtHORA_PEDIDO1;
    platform::ui::Label* lblImprime;
    platform::ui::Label* lblHora;
    platform::ui::PopupMenu* pmGrade;
    platform::ui::MenuItem* m1;  // "Marcar Todos"
    platform::ui::Timer *Timer1, *Timer2, *tmrImpressao, *tmrLimitePedido, *tmrMinimiza;
    std::unique_ptr<platform::ui::TrayIcon> TrayIcon1;
    platform::ui::PopupMenu* pmTray;
    platform::ui::MenuItem *M2, *S1;  // "Mostrar", "Sair"

    platform::db::MemDataSet QPedidos;
    platform::ui::DataSource* dsPedidos;

    // The handlers, as the keys, timers and menus run them.
    void AtualizaMantendoSelecao();
    void MarcaSelecionadas(bool entregue);
    void ImprimeProximo();       // tmrImpressao's tick
    void EntregaAutomatica();    // tmrLimitePedido's tick
    void MarcarTodos();          // m1Click
    // The ticket just prepared (for the preview and the tests).
    std::string UltimoLayout() const { return ultimoLayout_; }
    // The pages of the last ticket laid out (shown or printed).
    const platform::report::PreparedReport& UltimoTicket() const { return ultimoTicket_; }

private:
    void FormCreate();
    void FormShow();
    void CarregaPedidos();
    void ImprimeChave();
    Tdm& dm_;
    PedidosCozinha servico_;
    std::string ultimoLayout_;
    platform::report::PreparedReport ultimoTicket_;
    std::string fundo_;
    std::unique_ptr<LigacaoDetalhe> detalhe_;  // the stretched background, written for the picture
};

}  // namespace kitchen
