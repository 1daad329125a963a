#pragma once
// The updater's one window: the run starts when it first shows and goes on
// in a background task while the window shows its progress rows, the
// extraction logs, the change script and its errors. Under "AUTO" a run
// without errors closes it one second later.
#include "updater/atualizacao.h"
#include "updater/tarefas.h"

#include <common/interposer.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
class Label;
class ListBox;
class Panel;
class ProgressBar;
class SpeedButton;
class StringGrid;
class Timer;
}  // namespace platform::ui

namespace updater {

class TfrmStatusAtualizar : public common::TForm {
public:
    TfrmStatusAtualizar(platform::ui::Component* owner, ConfigAtualizacao config, std::vector<std::string> args,
                        JanelaTarefas& janela = JanelaDaAplicacao());
    ~TfrmStatusAtualizar() override;

    platform::ui::Panel* Panel1;
    platform::ui::Image* Image1;
    platform::ui::Label *lblStatus, *lblStatus2, *cxLabel1;
    platform::ui::ProgressBar *pbProgress, *pbTotal;
    platform::ui::StringGrid* cxGrid1;
    platform::ui::Panel *NxExpandPanel2, *NxExpandPanel1;
    platform::ui::SpeedButton *BtnExpandPanel2, *BtnExpandPanel1;
    platform::ui::ListBox *cxScript, *cxErros, *cxBox2, *cxBox;
    platform::ui::Timer* tmrFecha;

    bool Erro = false;
    std::string DadosVelhos, DadosNovo;
    // Made and emptied with the window; the run adds nothing to it.
    TBrenzoStringList FProgressos;

    // A progress row; callable from any thread (the numbers are ignored).
    void InsereProgresso(const std::string& vPasso, const std::string& vDesk, int progresso = 0, int progressoTotal = 0);
    // True once the run's task has ended.
    bool Terminou() const { return terminou_; }
    // 0 only after a run that ended without errors.
    int CodigoSaida() const { return terminou_ && !Erro ? 0 : 1; }
    // Grid rows as "step | description", top to bottom.
    std::vector<std::string> Linhas() const;

private:
    void IniciaBackup(TBrenzoTSP& tarefa);
    void FimTarefa();
    void Redesenha();
    void AoJanela(const std::function<void()>& f);
    void SalvaArquivos(const std::string& sufixo);

    ConfigAtualizacao config_;
    std::vector<std::string> args_;
    JanelaTarefas& janela_;
    std::unique_ptr<TBrenzoTSPList> tarefas_;
    struct Linha {
        std::string passo, descricao;
    };
    std::vector<Linha> linhas_;  // in the order added
    bool iniciou_ = false, terminou_ = false;
};

}  // namespace updater
