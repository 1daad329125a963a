/*
 * Reads a scale until a positive weight arrives or the attempts run out, then counts down to
 * closing. Inicia opens the port, Ler asks for a reading whose event arrives in Peso, and Peso
 * decides through lerDeNovo_ and FechaAtivo whether to ask again or to let TickFecha run down.
 */
#include "pos/sale/balanca.h"

#include <platform/sys/format.h>

namespace pos {

bool TBalancaVenda::Inicia(int indiceBalanca, int baud, int porta) {
    FechaAtivo = false;
    ErroBalanca = false;
    iFecha = 3;
    // Clears the last weighing, so that Esc cannot take an old weight for a new one.
    Quant = {};
    semResposta_ = 0;
    Kilos = "LENDO PESO...";
    try {
        bal_.SetModelo(static_cast<devices::scale::TOrviBALModelo>(indiceBalanca));
        if (baud > 0) bal_.Device().SetBaud(baud);
        bal_.SetPorta(Porta.empty() ? "COM" + std::to_string(porta) : Porta);
        // The handler holds this, so the object must outlive any further reading on the shared
        // scale.
        bal_.OnLePeso = [this](double peso, const std::string& resposta) { Peso(peso, resposta); };
        bal_.Ativar();
        return true;
    } catch (const std::exception&) {
        Kilos = "ERRO BALANCA";
        ErroBalanca = true;
        FechaAtivo = true;
        return false;
    }
}

bool TBalancaVenda::Ler() {
    // Cleared before the reading because only Peso sets it; an exception thus ends the polling.
    lerDeNovo_ = false;
    try {
        bal_.LePeso(1000);
        // The reading restores the scale's state after its event; a weight (or giving up) ends it here.
        if (FechaAtivo && bal_.Ativo()) bal_.Desativar();
    } catch (const std::exception&) {
        Kilos = "ERRO BALANCA";
        ErroBalanca = true;
        FechaAtivo = true;
    }
    return lerDeNovo_;
}

void TBalancaVenda::Peso(double peso, const std::string& resposta) {
    Kilos = platform::sys::FormatFloat("##0.000", peso) + "  KG";
    ErroBalanca = false;
    if (peso > 0) {
        Quant = platform::sys::Currency::FromDouble(peso);
        FechaAtivo = true;
        return;
    }
    const int codigo = static_cast<int>(bal_.UltimoPesoLido());
    if (codigo == -10) Kilos = "Sobrepeso";
    else if (codigo == -2) Kilos = "Peso Negativo";
    else if (codigo == -1) Kilos = "Peso Instavel";
    else Kilos = "LENDO PESO...";
    ErroBalanca = true;
    // Nothing came back (no usable answer, or none at all): asked again, a
    // limited number of times, so the form does not wait for ever.
    const bool semResposta = codigo == -9 || resposta.empty();
    lerDeNovo_ = codigo != 0 || semResposta;
    // Only silent readings in a row count: with a limit of 5, four of them followed by an unstable
    // weight start again from 0.
    semResposta_ = semResposta ? semResposta_ + 1 : 0;
    if (semResposta_ >= TentativasSemResposta) {
        Kilos = "BALANCA NAO RESPONDE";
        lerDeNovo_ = false;
        FechaAtivo = true;
    }
}

// Counts only once FechaAtivo is set. From 3, the first two ticks show 2 and 1, and the third
// returns true.
bool TBalancaVenda::TickFecha() {
    if (!FechaAtivo) return false;
    --iFecha;
    if (iFecha > 0) {
        Stat = "Tecle esc para sair + " + std::to_string(iFecha);
        return false;
    }
    return true;
}

void TBalancaVenda::Esc() {
    if (Quant <= platform::sys::Currency()) ErroBalanca = true;
    if (bal_.Ativo()) bal_.Desativar();
}

}  // namespace pos
