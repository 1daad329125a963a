#pragma once
// TFrmTransfMesa ("Transferência de Mesa"): one item, every item or the
// whole account of a table to another, over TServicoMesas (each move one
// unit of work); F8 of the table screen opens it.
#include "pos/mesas/mesas.h"

#include <common/interposer.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>

namespace pos {

class TFrmTransfMesa : public common::TForm {
public:
    TFrmTransfMesa(platform::ui::Component* owner, mesas::TServicoMesas& servico, mesas::Modo modo);

    common::TEdit *EdtOrigem, *EdtDestino;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Button *BtnOK, *BtnTransfItem, *BtnTransfTudo, *btnConsultar, *BtnSair;
    std::string vDescricao;
    int iedtOrigem = 0, iedtDestino = 0;

    void FormShow();
    void EdtDestinoExit();
    void BtnOKClick();
    void BtnTransfItemClick();
    void BtnTransfTudoClick();

    // The destination number when the window closes after a transfer ("" otherwise).
    std::string Destino;
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;
    std::function<bool(const std::string& texto, const std::string& titulo)> Pergunta;

private:
    bool Confere(int& contaOrigem, int& contaDestino);
    void Carrega(int conta);
    void Termina();
    void Mostra(const std::string& t, const std::string& titulo = "", const std::string& icone = "INFO") {
        if (Aviso) Aviso(t, titulo, icone);
    }

    mesas::TServicoMesas& s_;
    mesas::Modo modo_;
    std::vector<mesas::ItemConta> itens_;
};

}  // namespace pos
