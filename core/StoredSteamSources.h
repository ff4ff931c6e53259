#pragma once
// The steam each plan stores for its 蒸気式 humidifiers, read against the
// heat sources the plan stores now: the air-conditioning window offers the
// plan's main or sub heat source only where it is a steam boiler, and the
// heat-source window can change the pair after the source was chosen.
#include <string>
#include <vector>

// One line for each existing plan whose stored steam source its heat
// source cannot give (kashituki::SteamSourceNotOffered), plan 1 first.
// Reads the plans' SYSTEM files; a file that cannot be read raises VrkError.
std::vector<std::string> SteamSourcesNotOffered();
