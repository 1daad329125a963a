#pragma once
// The weighing of the scale form (TfrmBalanca) without its window: the
// scale of the register is read until a weight above zero arrives; the form
// closes three seconds later. The window runs the two timers and calls
// Ler (200 ms, one shot) and TickFecha (every second).
#include <devices/scale/scale.h>
#include <platform/sys/currency.h>

#include <string>

namespace pos {

class TBalancaVenda {
public:
    explicit TBalancaVenda(devices::scale::TOrviBAL& bal) : bal_(bal) {}

    // Model, speed and port ("COM" + the register's port unless Porta is set),
    // then the first reading is due. False: "ERRO BALANCA", closing in 3 s.
    bool Inicia(int indiceBalanca, int baud, int porta);
    // The Ler tick: one reading of at most 1000 ms; true when another is due in 200 ms.
    bool Ler();
    // The Fecha tick: true when the form must close now.
    bool TickFecha();
    // Esc: the form closes; no weight is an error.
    void Esc();

    platform::sys::Currency Quant;
    bool ErroBalanca = false;
    int iFecha = 3;
    bool FechaAtivo = false;
    std::string Kilos, Stat = "tecle esc para sair";
    std::string Porta;  // a device path in place of "COMn"
    // Readings in a row without an answer before the form gives up
    // ("BALANCA NAO RESPONDE", closing in 3 s as after "ERRO BALANCA").
    int TentativasSemResposta = 5;

private:
    void Peso(double peso, const std::string& resposta);
    devices::scale::TOrviBAL& bal_;
    bool lerDeNovo_ = false;
    int semResposta_ = 0;
};

}  // namespace pos
