#pragma once
// The templates of the run's pooled objects, registered as resources under "Pool/": "Pool/Damage",
// "Pool/Monster", ... Copies are named after the template with "(Clone)" ("Monster(Clone)").
namespace corvane::mainscene {

void RegisterPooledTemplates();

} // namespace corvane::mainscene
