#pragma once
// TfrmTouch, the touch board: one coloured panel per open order (table in
// the header, waiter in the footer, a line per item), kept up to date by
// the polling thread TVerificaPedidos on a connection of its own; taps mark
// lines ready or delivered; new lines sound the alert and print a ticket.
#include <common/interposer.h>

#include <platform/sys/datetime.h>
#include <platform/ui/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::ui {
class Label;
class Panel;
class Timer;
class WorkerThread;
}  // namespace platform::ui

namespace kitchen {

class Tdm;

enum class TStatusPedidos { spEmTempo, spAtrazado, spPronto };

using TProcClicPedido = std::function<void(platform::ui::Component& sender, int NumePedido, const std::string& Mesa,
                                           const std::string& Garcom)>;
using TProcClicItem =
    std::function<void(platform::ui::Component& sender, int NumePedido, const std::string& Mesa, const std::string& Garcom,
                       const std::string& Ordem, const std::string& Descricao, TStatusPedidos Status)>;

// The board's flag condition from the screen's Cozinha and Copa settings ("" for all lines).
std::string CondicaoFlagsTouch(bool cozinha, bool copa);
// The polling query of company :COD_EMP.
std::string SqlVerificaPedidos(bool cozinha, bool copa);
// Hue, lightness and saturation on the 0-240 scale with the lightness set to trunc(p x 255 / 100).
platform::ui::TColor AjustaLuminosidade(platform::ui::TColor cor, int p);

class TPedido;
class TListaPedidos;

class TItem {
public:
    explicit TItem(TPedido& pedido, bool primeiro);
    ~TItem();
    int CodPro() const { return FCodPro; }
    int Ordem() const { return FOrdem; }
    TStatusPedidos Status() const { return FStatus; }
    const std::string& Descricao() const { return FDescricao; }
    void Define(int codPro, int ordem, platform::sys::TDateTime tempo, const std::string& descricao,
                const std::string& observacao, double quantidade, int cancelado);
    void SetStatus(TStatusPedidos s);
    platform::sys::TDateTime Tempo() const { return FTempo; }
    platform::ui::Label* FLabel;

private:
    void Texto();
    TPedido& pedido_;
    int FCodPro = 0, FOrdem = 0, FCancelado = 0;
    std::string FDescricao, FObservacao;
    double FQuantidade = 0;
    TStatusPedidos FStatus = TStatusPedidos::spEmTempo;
    platform::sys::TDateTime FTempo = 0;
};

class TPedido {
public:
    TPedido(TListaPedidos& lista);
    ~TPedido();
    TItem& NovoItem();
    TItem* BuscaItem(int codPro, int ordem);
    void RemoveItem(std::size_t i);
    std::vector<std::unique_ptr<TItem>>& Itens() { return ListaItens; }

    void SetCabecalho(const std::string& mesa, int pedido, platform::sys::TDateTime hora, const std::string& vendedor);
    void SetStatusPedido(TStatusPedidos s);
    TStatusPedidos StatusPedido() const { return FStatusPedido; }
    int NumPedido() const { return FNumPedido; }
    const std::string& NumMesa() const { return FNumMesa; }
    const std::string& Vendedor() const { return FVendedor; }
    const std::string& Simbolo() const { return FSimbolo; }
    // The 1000 ms tick: time left or overdue, and the colour it gives.
    void AtualizaTempo(platform::sys::TDateTime agora);
    void AjustaAltura();
    std::string CaptionCabecalho() const;
    void SetPisca(bool on);
    bool Pisca() const { return FPisca; }
    void PiscaPainel();  // the 500 ms blink

    platform::ui::Panel* fPanel;
    platform::ui::Label *Cabecalho, *CabecalhoDireita, *Rodape;
    platform::ui::Timer *FTempoItens, *fTimerPisca;

private:
    friend class TItem;
    void Textos();
    platform::ui::TColor CorDoStatus() const;
    bool FPisca = false;
    TListaPedidos& lista_;
    std::string FNumMesa, FVendedor, FSimbolo = "+";
    int FNumPedido = 0;
    platform::sys::TDateTime FHoraPedido = 0, FTempo = 0;
    TStatusPedidos FStatusPedido = TStatusPedidos::spEmTempo;
    std::vector<std::unique_ptr<TItem>> ListaItens;
};

class TListaPedidos {
public:
    TListaPedidos(platform::ui::Control& board, int width);
    ~TListaPedidos();
    TPedido& Novo();
    TPedido* LocalizaPedido(int numero);
    std::size_t Count() const { return pedidos_.size(); }
    TPedido& GetItem(std::size_t i) { return *pedidos_[i]; }
    void Remove(std::size_t i);

    int Width;
    platform::ui::Control& fFlowPanel;
    platform::sys::TDateTime TempoAtrazo = 0, TempoPisca = 0;
    bool Piscar = false;
    platform::ui::TColor PedidoCorEmTempo, PedidoCorAtrazo, PedidoCorPronto;
    platform::ui::TColor ItensCorEmTempo, ItensCorAtrazo, ItensCorPronto;
    TProcClicPedido OnClicPedido, OnFooterPedido;
    TProcClicItem OnClickItem;
    std::mutex monitor;  // held by the polling cycle while it compares, and by the layout

private:
    std::vector<std::unique_ptr<TPedido>> pedidos_;
};

// One row of the polling query.
struct LinhaTouch {
    int CODIGO = 0, ORDEM = 0, COD_PRO = 0, PEDIDO_NUMERO = 0, CANCELADO = 0;
    std::string NOME_PRO, OBSERVACAO, MESA, NOME_VEND;
    double QUANT = 0;
    bool pronto = false;  // HORA_PRONTO set
    platform::sys::TDateTime TEMPO_PREPARO = 0, PEDIDO_DATA_HORA = 0;
};

// One cycle on the list: adds and updates the panels of the rows, removes
// the orders and lines no longer seen. `despacha` runs each change on the
// window thread (the thread's Synchronize; a test passes its own);
// `pedidoPronto(codigo)` says whether every line of the account is ready.
// A line is known by its order number and its ORDEM, kept apart.
void AplicaCicloTouch(TListaPedidos& lista, const std::vector<LinhaTouch>& linhas,
                      const std::function<void(const std::function<void()>&)>& despacha,
                      const std::function<bool(int codigo)>& pedidoPronto);

class TfrmTouch : public common::TForm {
public:
    TfrmTouch(platform::ui::Component* owner, Tdm& dm);
    ~TfrmTouch() override;

    std::unique_ptr<TListaPedidos> ListaPedidos;
    platform::ui::Timer* tmrImpressao;
    platform::ui::Panel* pnlQuadro;

    void ClickPedido(int pedido, const std::string& mesa, const std::string& garcom);
    void ClickFooterPedido(int pedido, const std::string& mesa, const std::string& garcom);
    void ClicouItem(int pedido, const std::string& mesa, const std::string& garcom, const std::string& ordem,
                    const std::string& descricao, TStatusPedidos status);
    void AjustarComponentes();
    void ImprimeNovos();  // tmrImpressao's tick
    // Cycles the polling thread ran (the tests wait on it).
    int Ciclos() const { return ciclos_; }

private:
    void FormShow();
    void Atualiza(const char* coluna, int pedido, const std::string& ordem);
    Tdm& dm_;
    std::unique_ptr<platform::ui::WorkerThread> VerificaPedidos;
    std::atomic<int> ciclos_{0};
};

}  // namespace kitchen
